#pragma once
// Registers the occupational-health windows by class name: the A.S.O. form "Tfrmaso" and the
// certificate of model 2 "Tfrmaso2".
void registrajanelasaso();
