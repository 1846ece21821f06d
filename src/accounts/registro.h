#pragma once
// Registers the account windows, so that openers find them by class name.
void registrajanelascontas();
