#pragma once

class App;
class ScanView;

// Gives the main window its disk scan (F7, a change of drive) and title writer (F9).
void wireFileList(App& app, ScanView& view);
