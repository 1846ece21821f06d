#pragma once
// Registers the imaging windows, so that openers find them by class name.
void registrajanelasimagem();
