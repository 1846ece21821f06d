#pragma once
// Registers the windows of the reception (the booking desk and the windows it opens), so that openers
// find them by class name.
void registrajanelasrecepcao();
