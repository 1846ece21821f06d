#pragma once

// Registers the insurer guide layouts and the guide printing desk by class name.
void registrajanelasguias();
