-- Occupational health: an X-ray of patient 000004 (waiting for the evolution editor's physician),
-- already reported, so that the editor's "Exames realizados" tab lists it.
INSERT INTO cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_valor, mex_exame, mex_data, mex_hora, mex_cr,
  mex_usuario, mex_medicolaudo, mex_requisicao, mex_qtde)
VALUES (7301, '000004', '0002', '02', 80, '0005', CURRENT_DATE - 20, '08:15', 'E', 'REC', '0001', '000057', 1);
