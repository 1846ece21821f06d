#pragma once
// Registers the windows of the patient and professional registries, so that openers find them by
// class name.
void registrajanelaspacientes();
