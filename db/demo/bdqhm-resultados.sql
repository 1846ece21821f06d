-- Written results: requisition 004521 of patient 000001 with a laboratory exam (glucose), a blood count,
-- a chest X-ray text result and an abdominal ultrasound, as the laboratory module leaves them.
INSERT INTO cdrequisicao (rq_codigo, rq_mat, rq_data, rq_conv, rq_hora, rq_ccusto, rq_medico, rq_guia, rq_matconv, rq_usuario,
  rq_dtcad, rq_medpac, RQ_DTENVIO, RQ_HRENVIO, RQ_USUARIOENVIO)
VALUES ('004521', '000001', DATE '2026-12-10', '01', '07:40', '04', '0001', '', '', 'REC', DATE '2026-12-10',
  '', DATE '1899-12-30', '', '');
INSERT INTO cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_exame, mex_data, mex_hora, mex_cr, mex_valor, mex_qtde,
  mex_guia, mex_matconv, mex_usuario, mex_ccusto, mex_requisicao, mex_impresso, mex_partemedica, mex_percmedica)
VALUES (94521, '000001', '0001', '01', '0004', DATE '2026-12-10', '07:40', 'E', 12, 1, '', '', 'REC', '04', '004521', 'N', 0, 0);
INSERT INTO cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_exame, mex_data, mex_hora, mex_cr, mex_valor, mex_qtde,
  mex_guia, mex_matconv, mex_usuario, mex_ccusto, mex_requisicao, mex_impresso, mex_partemedica, mex_percmedica)
VALUES (94522, '000001', '0001', '01', '0003', DATE '2026-12-10', '07:40', 'E', 15, 1, '', '', 'REC', '04', '004521', 'N', 0, 0);
INSERT INTO cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_exame, mex_data, mex_hora, mex_cr, mex_valor, mex_qtde,
  mex_guia, mex_matconv, mex_usuario, mex_ccusto, mex_requisicao, mex_impresso, mex_partemedica, mex_percmedica)
VALUES (94523, '000001', '0001', '01', '0005', DATE '2026-12-10', '07:45', 'E', 60, 1, '', '', 'REC', '04', '004521', 'N', 0, 0);
INSERT INTO cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_exame, mex_data, mex_hora, mex_cr, mex_valor, mex_qtde,
  mex_guia, mex_matconv, mex_usuario, mex_ccusto, mex_requisicao, mex_impresso, mex_partemedica, mex_percmedica)
VALUES (94524, '000001', '0001', '01', '0006', DATE '2026-12-10', '08:10', 'E', 120, 1, '', '', 'REC', '04', '004521', 'N', 0, 0);

-- Items of the blood count and of the glucose.
INSERT INTO cditemexame (itex_exame, itex_item, ITEX_TIPORESULTADO, ITEX_NOME, ITEX_UNIDADE, ITEX_TAMANHO, ITEX_SALTOS,
  ITEX_VALNORMALI, ITEX_VALNORMALF, ITEX_TEXTOREF)
VALUES ('0003', '001', '03', 'ERITROGRAMA', '', '', '1', 0, 0, NULL);
INSERT INTO cditemexame (itex_exame, itex_item, ITEX_TIPORESULTADO, ITEX_NOME, ITEX_UNIDADE, ITEX_TAMANHO, ITEX_SALTOS,
  ITEX_VALNORMALI, ITEX_VALNORMALF, ITEX_TEXTOREF)
VALUES ('0003', '002', '01', 'Hemacias', 'milh/mm3', '', '', 4.5, 5.9, NULL);
INSERT INTO cditemexame (itex_exame, itex_item, ITEX_TIPORESULTADO, ITEX_NOME, ITEX_UNIDADE, ITEX_TAMANHO, ITEX_SALTOS,
  ITEX_VALNORMALI, ITEX_VALNORMALF, ITEX_TEXTOREF)
VALUES ('0003', '003', '01', 'Hemoglobina', 'g/dl', '', '', 13.5, 17.5, NULL);
INSERT INTO cditemexame (itex_exame, itex_item, ITEX_TIPORESULTADO, ITEX_NOME, ITEX_UNIDADE, ITEX_TAMANHO, ITEX_SALTOS,
  ITEX_VALNORMALI, ITEX_VALNORMALF, ITEX_TEXTOREF)
VALUES ('0003', '004', '07', 'Observacao', '', '', '', 0, 0, NULL);
INSERT INTO cditemexame (itex_exame, itex_item, ITEX_TIPORESULTADO, ITEX_NOME, ITEX_UNIDADE, ITEX_TAMANHO, ITEX_SALTOS,
  ITEX_VALNORMALI, ITEX_VALNORMALF, ITEX_TEXTOREF)
VALUES ('0004', '001', '01', 'Glicose', 'mg/dl', '', '', 70, 99,
  'Normal: 70 a 99 mg/dl' || ascii_char(13) || ascii_char(10) || 'Alterada: 100 a 125 mg/dl' || ascii_char(13) || ascii_char(10) ||
  'Diabetes: acima de 126 mg/dl');

INSERT INTO cdlaudos (ld_requisicao, ld_exame, ld_itemexame, ld_usuario, ld_data, ld_hora, ld_texto, ld_medico, LD_RESULTADO)
VALUES ('004521', '0004', '001', 'LAB', DATE '2026-12-10', '11:00', NULL, '0001', '95');
INSERT INTO cdlaudos (ld_requisicao, ld_exame, ld_itemexame, ld_usuario, ld_data, ld_hora, ld_texto, ld_medico, LD_RESULTADO)
VALUES ('004521', '0003', '002', 'LAB', DATE '2026-12-10', '11:05', NULL, '0001', '4,8');
INSERT INTO cdlaudos (ld_requisicao, ld_exame, ld_itemexame, ld_usuario, ld_data, ld_hora, ld_texto, ld_medico, LD_RESULTADO)
VALUES ('004521', '0003', '003', 'LAB', DATE '2026-12-10', '11:05', NULL, '0001', '14,2');
INSERT INTO cdlaudos (ld_requisicao, ld_exame, ld_itemexame, ld_usuario, ld_data, ld_hora, ld_texto, ld_medico, LD_RESULTADO)
VALUES ('004521', '0003', '004', 'LAB', DATE '2026-12-10', '11:05',
  'Morfologia eritrocitaria sem alteracoes.' || ascii_char(13) || ascii_char(10) || 'Plaquetas normais ao esfregaco.', '0001', '');

-- The X-ray report, a text result of item 001 with bold ("#") and underlined ("%") lines.
INSERT INTO cditemexame (itex_exame, itex_item, ITEX_TIPORESULTADO, ITEX_NOME, ITEX_UNIDADE, ITEX_TAMANHO, ITEX_SALTOS,
  ITEX_VALNORMALI, ITEX_VALNORMALF, ITEX_TEXTOREF)
VALUES ('0005', '001', '07', 'Laudo', '', '', '', 0, 0, NULL);
INSERT INTO cdlaudos (ld_requisicao, ld_exame, ld_itemexame, ld_usuario, ld_data, ld_hora, ld_texto, ld_medico, LD_RESULTADO)
VALUES ('004521', '0005', '001', 'MED', DATE '2026-12-10', '14:00',
  '%RAIO X DE TORAX PA E PERFIL' || ascii_char(13) || ascii_char(10) || '' || ascii_char(13) || ascii_char(10) ||
  'Campos pulmonares livres.' || ascii_char(13) || ascii_char(10) || 'Area cardiaca normal.' || ascii_char(13) || ascii_char(10) ||
  '#Conclusao: exame normal.', '0001', '');

-- The ultrasound report; "@" marks a heading line.
INSERT INTO CDULTRA (us_requisicao, us_exame, US_MEDICO, US_RESULTADO)
VALUES ('004521', '0006', '0001',
  'ULTRASSONOGRAFIA DE ABDOMEN TOTAL@' || ascii_char(13) || ascii_char(10) || '' || ascii_char(13) || ascii_char(10) ||
  'Figado de dimensoes normais e contornos regulares.' || ascii_char(13) || ascii_char(10) ||
  'Vesicula biliar normodistendida, sem calculos.' || ascii_char(13) || ascii_char(10) ||
  'Rins topicos, de forma e tamanho normais.' || ascii_char(13) || ascii_char(10) || '' || ascii_char(13) || ascii_char(10) ||
  'IMPRESSAO:@' || ascii_char(13) || ascii_char(10) || 'Exame dentro dos limites da normalidade.');
