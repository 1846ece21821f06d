#pragma once
// Registers the surgery windows (agenda, booking editor, stay link, booking view and surgical map).
void registrajanelascirurgia();
