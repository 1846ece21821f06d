#pragma once
// Registers the windows of the material orders, so that openers find them by class name.
void registrajanelaspedidos();
