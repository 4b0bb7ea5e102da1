#pragma once

class App;

// The program's entry routine: refuses a screen narrower than 800 pixels, makes the
// program folder the current folder, reads the history and shows the main window. False
// when the program ended instead.
bool startProgram(App& app);

// The screen check alone; false (after its message and the end) on a narrow screen.
bool screenIsWideEnough(App& app);
