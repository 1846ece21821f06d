#pragma once
// Registers the windows of the inpatient side (census, admission, their lookups), so that openers
// find them by class name.
void registrajanelasinternacao();
