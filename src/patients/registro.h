#pragma once
// Registers the windows of the patient registry, so that openers find them by class name.
void registrajanelaspacientes();
