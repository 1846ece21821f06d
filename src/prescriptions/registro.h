#pragma once
// Registers the prescription windows, so that openers find them by class name.
void registrajanelasreceitas();
