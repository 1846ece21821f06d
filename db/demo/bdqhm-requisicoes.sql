-- Exam requisitions: exam groups, and the price tables of the referral contact and the partner.
INSERT INTO cdgrupoexames (gex_codigo, gex_nome, gex_exame1, gex_exame2) VALUES ('001', 'ROTINA PRE-OPERATORIA', '003', '004');
INSERT INTO cdgrupoexames (gex_codigo, gex_nome, gex_exame1) VALUES ('002', 'CHECK-UP BASICO', '003');
UPDATE cdcontatos SET CT_TBCONTATO = 'CT1' WHERE CT_REGISTRO = 1;
UPDATE cdcontatos SET CT_TBPARCERIA = 'PC1' WHERE CT_REGISTRO = 2;
INSERT INTO cdtabrefpc (tbrfpc_tabela, tbrfpc_exame, TBRFPC_VALOR, TBRFPC_CLASSIF) VALUES ('CT1', '0003', 5, 'PERC');
INSERT INTO cdtabrefpc (tbrfpc_tabela, tbrfpc_exame, TBRFPC_VALOR, TBRFPC_CLASSIF) VALUES ('PC1', '0003', 2.5, NULL);
-- A requisition of yesterday sent by the referral contact with the partner, its exams collected at both
-- posts.
INSERT INTO cdrequisicao (rq_codigo, rq_mat, rq_data, rq_conv, rq_hora, rq_ccusto, rq_medico, rq_guia, rq_matconv, rq_usuario,
  rq_dtcad, rq_contato, rq_parceria, rq_postocoleta)
VALUES ('000003', '000007', CURRENT_DATE - 1, '01', '08:10', '04', '0001', '', '', 'REC', CURRENT_DATE - 1, 1, 2, '001');
INSERT INTO cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_exame, mex_data, mex_hora, mex_cr, mex_valor, mex_qtde,
  mex_guia, mex_matconv, mex_usuario, mex_ccusto, mex_requisicao, mex_postocoleta, mex_partemedica, mex_percmedica)
VALUES (94530, '000007', '0001', '01', '0003', CURRENT_DATE - 1, '08:10', 'E', 12, 1, '', '', 'REC', '04', '000003', '001', 0, 0);
INSERT INTO cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_exame, mex_data, mex_hora, mex_cr, mex_valor, mex_qtde,
  mex_guia, mex_matconv, mex_usuario, mex_ccusto, mex_requisicao, mex_postocoleta, mex_partemedica, mex_percmedica)
VALUES (94531, '000007', '0001', '01', '0004', CURRENT_DATE - 1, '08:10', 'E', 8, 1, '', '', 'REC', '04', '000003', '002', 0, 0);
-- New requisitions go past every number the demo files use (up to 004521 of the exam results), or
-- one would take over another patient's exam lines and visits.
ALTER SEQUENCE contador_requisicao RESTART WITH 5000;
