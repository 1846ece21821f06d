-- The capture desk: a requisition of two scope exams of two days ago, the video exam and another, on one
-- insurer card and guide, one with its delivery forecast.
INSERT INTO cdrequisicao (rq_codigo, rq_mat, rq_data, rq_conv, rq_hora, rq_ccusto, rq_medico, rq_guia, rq_matconv, rq_usuario,
  rq_dtcad, rq_medpac, RQ_DTENVIO, RQ_HRENVIO, RQ_USUARIOENVIO)
VALUES ('000123', '000010', CURRENT_DATE - 2, '02', '08:30', '04', '0002', '8812', '0099887766', 'REC', CURRENT_DATE - 2,
  'DR. CARLOS ALBERTO LIMA', DATE '1899-12-30', '', '');
INSERT INTO cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_exame, mex_data, mex_hora, mex_cr, mex_valor, mex_qtde,
  mex_guia, mex_matconv, mex_usuario, mex_ccusto, mex_requisicao, mex_dtentrega, mex_hrentrega, mex_partemedica, mex_percmedica)
VALUES (9123, '000010', '0002', '02', '0010', CURRENT_DATE - 2, '08:30', 'E', 350, 1, '8812', '0099887766', 'REC', '04',
  '000123', CURRENT_DATE + 1, '17:00', 0, 0);
INSERT INTO cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_exame, mex_data, mex_hora, mex_cr, mex_valor, mex_qtde,
  mex_guia, mex_matconv, mex_usuario, mex_ccusto, mex_requisicao, mex_dtentrega, mex_hrentrega, mex_partemedica, mex_percmedica)
VALUES (9124, '000010', '0002', '02', '0008', CURRENT_DATE - 2, '08:45', 'E', 280, 1, '8812', '0099887766', 'REC', '04',
  '000123', DATE '1899-12-30', '', 0, 0);
