#pragma once
// Registers the windows of the patient's pictures, scanned records, documents and notes.
void registrajanelasdocumentos();
