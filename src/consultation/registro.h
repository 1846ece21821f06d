#pragma once
// Registers the consultation editors and the windows around them, so that the desks find them by class name.
void registrajanelasconsulta();
