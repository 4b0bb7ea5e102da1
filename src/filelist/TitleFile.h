#pragma once

class App;
class ScanView;

// F9's first step: saves cell 0 as the one line of Title.txt in the root of the scanned
// drive when that drive is removable. Failures are reported (a missing medium may be
// retried); the caller goes on in every case.
void WriteTitle(App& app, const ScanView& view);
