-- Ambulatory accounts for the account papers: a private account with exams, fees with and without a
-- physician and stock exits, and an account of the PLAMTA plan (insurer 07) with fees of two physicians.
-- The PLAMTA insurer no longer takes new patients (inactive): its accounts still print.

INSERT INTO cdconv (cv_codigo, cv_nome, cv_inativo, CV_ANS, cv_cnpj, CV_CONTATO, CV_FONE, CV_VALOR, CV_VALOREXTRA,
  CV_HORAINICIAL, CV_HORAFINAL, CV_VALIDCONS, CV_CALCDIGITO, cv_seqr, CV_CONVENIO, cv_exibe,
  CV_TABMED, CV_TABMAT, CV_TABEXM, CV_TABTAX, CV_TABPRF, CV_TABNUT)
VALUES ('07', 'IAPEP PLAMTA', 'I', '', '', 'IAPEP', '(86)3215-0000', 80, 120, '07:00', '19:00', '', '', 0, 'S', 'S',
  '005', '005', '005', '005', '005', '005');

UPDATE cadprm SET PRM_01 = '07', PRM_92 = '00009';

INSERT INTO cdlaborat (lb_codigo, lb_nome) VALUES ('0001', 'EMS SIGMA PHARMA');
INSERT INTO cdlaborat (lb_codigo, lb_nome) VALUES ('0002', 'EUROFARMA');

INSERT INTO cdtabrefpc (tbrfpc_tabela, tbrfpc_serv, tbrfpc_proced, tbrfpc_exame, tbrfpc_item, TBRFPC_VALOR, TBRFPC_CLASSIF)
VALUES ('001', '', '', '0003', '', 1.005, '40304361');
INSERT INTO cdtabrefpc (tbrfpc_tabela, tbrfpc_serv, tbrfpc_proced, tbrfpc_exame, tbrfpc_item, TBRFPC_VALOR, TBRFPC_CLASSIF)
VALUES ('001', '0001', '0000', '', '', 0.145, 'TX-SALA-01');
INSERT INTO cdtabrefpc (tbrfpc_tabela, tbrfpc_serv, tbrfpc_proced, tbrfpc_exame, tbrfpc_item, TBRFPC_VALOR, TBRFPC_CLASSIF)
VALUES ('001', '0000', '0003', '', '', 80, '30101921');
INSERT INTO cdtabrefpc (tbrfpc_tabela, tbrfpc_serv, tbrfpc_proced, tbrfpc_exame, tbrfpc_item, TBRFPC_VALOR, TBRFPC_CLASSIF)
VALUES ('005', '0000', '0003', '', '', 10, '31.01.092-1');

-- Private account, open.
INSERT INTO cdcontapc (ctpc_cdatend, ctpc_mat, ctpc_data, ctpc_hora, ctpc_conv, ctpc_guia, ctpc_plconv, ctpc_usuario,
  ctpc_proced, ctpc_ccusto, ctpc_medico, ctpc_dtcad, ctpc_temlaudo, ctpc_matconv, ctpc_vltxsv, ctpc_vlmedicacao,
  ctpc_segurado, ctpc_dtvalidconv, ctpc_setor, ctpc_docto, ctpc_diag, ctpc_procedsus, ctpc_cqp, ctpc_chd)
VALUES ('000101', '000009', DATE '2026-11-10', '10:20', '01', 'G-7788', '', 'REC',
  '0003', '01', '0001', DATE '2026-11-10', 'N', '', 0, 0,
  '', NULL, '003', '5512', 'R51', '0301060029',
  'CORTE NO ANTEBRACO ESQUERDO COM FACA DE COZINHA', 'SEM ALERGIAS CONHECIDAS');

INSERT INTO cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_valor, mex_guia, mex_exame, mex_data, mex_hora,
  mex_cr, mex_usuario, mex_cdatend, mex_qtde, mex_realizado, mex_impresso)
VALUES (9101, '000009', '0001', '01', 1.005, '', '0003', DATE '2026-11-10', '10:30', 'E', 'REC', '000101', 1, 'S', 'N');
INSERT INTO cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_valor, mex_guia, mex_exame, mex_data, mex_hora,
  mex_cr, mex_usuario, mex_cdatend, mex_qtde, mex_realizado, mex_impresso)
VALUES (9102, '000009', '0001', '01', 0.335, '', '0004', DATE '2026-11-10', '10:30', 'E', 'REC', '000101', 3, 'S', 'N');

INSERT INTO cdmvfinc (MV_CDATEND, MV_MAT, MV_SERV, MV_CONV, MV_DATA, MV_QTDE, MV_VALOR, MV_MEDICO, MV_PROCED, MV_COBCONV, MV_USUARIO)
VALUES ('000101', '000009', '0001', '01', DATE '2026-11-10', 1, 0.145, '', '', 'C', 'REC');
INSERT INTO cdmvfinc (MV_CDATEND, MV_MAT, MV_SERV, MV_CONV, MV_DATA, MV_QTDE, MV_VALOR, MV_MEDICO, MV_PROCED, MV_COBCONV, MV_USUARIO)
VALUES ('000101', '000009', '0002', '01', DATE '2026-11-10', 2, 2.675, NULL, '0003', 'C', 'REC');
INSERT INTO cdmvfinc (MV_CDATEND, MV_MAT, MV_SERV, MV_CONV, MV_DATA, MV_QTDE, MV_VALOR, MV_MEDICO, MV_PROCED, MV_COBCONV, MV_USUARIO)
VALUES ('000101', '000009', '0001', '01', DATE '2026-11-10', 1, 80, '0001', '0003', 'C', 'MED');

-- PLAMTA account, paid; the fee rows alternate between two physicians.
INSERT INTO cdcontapc (ctpc_cdatend, ctpc_mat, ctpc_data, ctpc_hora, ctpc_conv, ctpc_guia, ctpc_plconv, ctpc_usuario,
  ctpc_proced, ctpc_ccusto, ctpc_medico, ctpc_dtcad, ctpc_temlaudo, ctpc_matconv, ctpc_vltxsv, ctpc_vlmedicacao,
  ctpc_segurado, ctpc_dtvalidconv, ctpc_setor, ctpc_docto, ctpc_dtpago, ctpc_vlpago)
VALUES ('000102', '000009', DATE '2026-11-12', '14:05', '07', 'P-1200', 'ESTADUAL', 'REC',
  '0003', '01', '0001', DATE '2026-11-12', 'N', '77001234', 0, 0,
  'JOAO CARVALHO GOMES', DATE '2027-06-30', '003', '5530', DATE '2026-11-20', 120.5);

INSERT INTO cdmvfinc (MV_CDATEND, MV_MAT, MV_SERV, MV_CONV, MV_DATA, MV_QTDE, MV_VALOR, MV_MEDICO, MV_PROCED, MV_COBCONV, MV_USUARIO)
VALUES ('000102', '000009', '0001', '07', DATE '2026-11-12', 2, 10, '0001', '0003', 'C', 'REC');
INSERT INTO cdmvfinc (MV_CDATEND, MV_MAT, MV_SERV, MV_CONV, MV_DATA, MV_QTDE, MV_VALOR, MV_MEDICO, MV_PROCED, MV_COBCONV, MV_USUARIO)
VALUES ('000102', '000009', '0001', '07', DATE '2026-11-12', 1, 50, '0002', '0003', 'C', 'REC');
INSERT INTO cdmvfinc (MV_CDATEND, MV_MAT, MV_SERV, MV_CONV, MV_DATA, MV_QTDE, MV_VALOR, MV_MEDICO, MV_PROCED, MV_COBCONV, MV_USUARIO)
VALUES ('000102', '000009', '0002', '07', DATE '2026-11-12', 1, 30, '0001', '0003', 'C', 'REC');
INSERT INTO cdmvfinc (MV_CDATEND, MV_MAT, MV_SERV, MV_CONV, MV_DATA, MV_QTDE, MV_VALOR, MV_MEDICO, MV_PROCED, MV_COBCONV, MV_USUARIO)
VALUES ('000102', '000009', '0002', '07', DATE '2026-11-12', 2, 10, '', '', 'C', 'REC');
