-- Exam requisitions: exam groups, and the price tables of the referral contact and the partner.
INSERT INTO cdgrupoexames (gex_codigo, gex_nome, gex_exame1, gex_exame2) VALUES ('001', 'ROTINA PRE-OPERATORIA', '003', '004');
INSERT INTO cdgrupoexames (gex_codigo, gex_nome, gex_exame1) VALUES ('002', 'CHECK-UP BASICO', '003');
UPDATE cdcontatos SET CT_TBCONTATO = 'CT1' WHERE CT_REGISTRO = 1;
UPDATE cdcontatos SET CT_TBPARCERIA = 'PC1' WHERE CT_REGISTRO = 2;
INSERT INTO cdtabrefpc (tbrfpc_tabela, tbrfpc_exame, TBRFPC_VALOR, TBRFPC_CLASSIF) VALUES ('CT1', '0003', 5, 'PERC');
INSERT INTO cdtabrefpc (tbrfpc_tabela, tbrfpc_exame, TBRFPC_VALOR, TBRFPC_CLASSIF) VALUES ('PC1', '0003', 2.5, NULL);
