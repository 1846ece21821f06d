-- The video report desk: the doctors' shares of imaging exams, a private requisition holding the video
-- exam and a laboratory one, and a requisition of a closed remittance.
INSERT INTO cdpercprodmedico (pdmd_codigo, pdmd_medico, pdmd_tcp, pdmd_classif, pdmd_perc, pdmd_status)
VALUES (1, '0001', 'C', '003', 30, 'A');
INSERT INTO cdpercprodmedico (pdmd_codigo, pdmd_medico, pdmd_tcp, pdmd_classif, pdmd_perc, pdmd_status)
VALUES (2, '0001', 'P', '003', 50, 'A');
INSERT INTO cdpercprodmedico (pdmd_codigo, pdmd_medico, pdmd_tcp, pdmd_classif, pdmd_perc, pdmd_status)
VALUES (3, '0001', 'C', '003', 99, 'A');
INSERT INTO cdpercprodmedico (pdmd_codigo, pdmd_medico, pdmd_tcp, pdmd_classif, pdmd_perc, pdmd_status)
VALUES (4, '0002', 'C', '002', 20, 'A');

INSERT INTO cdrequisicao (rq_codigo, rq_mat, rq_data, rq_conv, rq_hora, rq_ccusto, rq_medico, rq_guia, rq_matconv, rq_usuario,
  rq_dtcad, RQ_DTENVIO, RQ_HRENVIO, RQ_USUARIOENVIO)
VALUES ('000351', '000003', DATE '2026-12-01', '01', '10:00', '04', '0001', '', '', 'REC', DATE '2026-12-01',
  DATE '1899-12-30', '', '');
INSERT INTO cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_exame, mex_data, mex_hora, mex_cr, mex_valor, mex_qtde,
  mex_guia, mex_matconv, mex_usuario, mex_ccusto, mex_requisicao, mex_partemedica, mex_percmedica)
VALUES (9351, '000003', '0001', '01', '0010', DATE '2026-12-01', '10:00', 'E', 215.5, 1, '', '', 'REC', '04', '000351', 0, 0);
INSERT INTO cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_exame, mex_data, mex_hora, mex_cr, mex_valor, mex_qtde,
  mex_guia, mex_matconv, mex_usuario, mex_ccusto, mex_requisicao, mex_partemedica, mex_percmedica)
VALUES (9352, '000003', '0001', '01', '0003', DATE '2026-12-01', '10:05', 'E', 12, 1, '', '', 'REC', '04', '000351', 0, 0);

INSERT INTO cdrequisicao (rq_codigo, rq_mat, rq_data, rq_conv, rq_hora, rq_ccusto, rq_medico, rq_guia, rq_matconv, rq_usuario,
  rq_dtcad, RQ_DTENVIO, RQ_HRENVIO, RQ_USUARIOENVIO, rq_remessa)
VALUES ('000352', '000003', DATE '2026-10-10', '02', '11:00', '04', '0001', '', '', 'REC', DATE '2026-10-10',
  DATE '1899-12-30', '', '', '1');
INSERT INTO cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_exame, mex_data, mex_hora, mex_cr, mex_valor, mex_qtde,
  mex_guia, mex_matconv, mex_usuario, mex_ccusto, mex_requisicao, mex_partemedica, mex_percmedica)
VALUES (9353, '000003', '0001', '02', '0010', DATE '2026-10-10', '11:00', 'E', 150, 1, '', '', 'REC', '04', '000352', 0, 0);
