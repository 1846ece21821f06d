#pragma once
// Registers the prescription windows, so that openers find them by class name.
void registrajanelasreceitas();
// The special-control, A4 and client prescription layouts, which light the print buttons that use them.
void registralayoutsreceita();
