#pragma once
// Registers the windows of the attendance desk, so that openers find them by class name.
void registrajanelasatendimento();
