#pragma once
// Registers the printed record forms of a stay, opened by the internment windows.
void registrajanelasprontuario();
