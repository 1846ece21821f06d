-- A patient with a longer past: consultations with clinical notes, a return, a cancelled visit, a
-- reported exam, and the history kept for her by the external clinical system.
INSERT INTO cdhistp (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, hp_conv, hp_proced, hp_cr, hp_descricao,
  hp_status_atend, hp_usuario, hp_cqp, hp_chd, hp_cantpes, hp_cexl, hp_cdt)
VALUES (7001, '000012', CURRENT_DATE - 400, '10:00', '0001', '02', '0001', 'C', 'PRIMEIRA CONSULTA', '4', 'REC',
  'TOSSE SECA HA DUAS SEMANAS.', 'SEM FEBRE. NEGA DISPNEIA.', 'HIPERTENSA EM USO DE LOSARTANA.',
  'OROFARINGE HIPEREMIADA.', 'IVAS. SINTOMATICOS E RETORNO SE PIORA.');
INSERT INTO cdhistp (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, hp_conv, hp_proced, hp_cr, hp_descricao,
  hp_status_atend, hp_usuario, hp_cexg, hp_cexc, hp_cdt)
VALUES (7002, '000012', CURRENT_DATE - 200, '09:30', '0001', '02', '0001', 'R', 'RETORNO COM EXAMES', '4', 'REC',
  'BOM ESTADO GERAL. PA 130X80 MMHG.', 'HEMOGRAMA SEM ALTERACOES.',
  'HIPERTENSAO CONTROLADA.' || ASCII_CHAR(13) || ASCII_CHAR(10) || ASCII_CHAR(13) || ASCII_CHAR(10) ||
  'MANTER LOSARTANA 50MG.');
INSERT INTO cdhistp (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, hp_conv, hp_proced, hp_cr, hp_descricao,
  hp_status_atend, hp_usuario)
VALUES (7003, '000012', CURRENT_DATE - 100, '14:00', '0002', '02', '0001', 'X', 'DESMARCADA PELA PACIENTE', '4', 'REC');
INSERT INTO cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_valor, mex_exame, mex_data, mex_hora, mex_cr,
  mex_usuario, mex_medicolaudo, mex_requisicao, mex_qtde)
VALUES (7001, '000012', '0001', '02', 150, '0001', CURRENT_DATE - 400, '10:00', 'C', 'REC', '', '', 1);
INSERT INTO cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_valor, mex_exame, mex_data, mex_hora, mex_cr,
  mex_usuario, mex_medicolaudo, mex_requisicao, mex_qtde)
VALUES (7002, '000012', '0001', '02', 150, '0001', CURRENT_DATE - 200, '09:30', 'R', 'REC', '', '', 1);
INSERT INTO cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_valor, mex_exame, mex_data, mex_hora, mex_cr,
  mex_usuario, mex_medicolaudo, mex_requisicao, mex_qtde)
VALUES (7003, '000012', '0001', '02', 35, '0003', CURRENT_DATE - 205, '07:40', 'E', 'REC', '0001', '', 1);
INSERT INTO CDHISTORICOZALTIX (XC_PACIENTE, XC_TEXTO)
VALUES (12345, '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0 Arial;}}\f0\fs20 {\b Hist\''f3rico cl\''ednico}\par '
  || 'Hipertens\''e3o arterial desde 2015.\par Alergia a dipirona.\par}');
