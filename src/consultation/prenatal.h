#pragma once
// The prenatal card of the attendance editor: gestational ages counted in whole weeks and days, and
// the card's writes (consultation/regras/cartaoprenatal.h).
#include "consultation/regras/cartaoprenatal.h"
