#pragma once
// Numbers written out in words for documents, with the warning a window shows for a value out of range.
#include "foundation/regras/extenso.h"

// A number from 0 to 999.999,99 in words ("Dois Mil, Quinhentos"); zero gives the empty text. A value
// out of range shows the out-of-range message and gives the empty text.
QString extenso(double valor);
