#pragma once
// Registers the professional registry windows, so that openers find them by class name.
void registrajanelasprofissionais();
