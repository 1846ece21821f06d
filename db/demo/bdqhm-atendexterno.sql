-- External attendances of RAIMUNDO NONATO DA SILVA (000010) on ambulatory accounts: one open with its
-- report, one paid a cent, one sent to the insurer, one older than the latest-attendances window, one
-- whose insurer has no row and whose stored CID is a group code.
INSERT INTO cdcontapc (ctpc_cdatend, ctpc_mat, ctpc_data, ctpc_hora, ctpc_conv, ctpc_guia, ctpc_plconv, ctpc_usuario,
  ctpc_proced, ctpc_ccusto, ctpc_medico, ctpc_dtcad, ctpc_temlaudo, ctpc_matconv, ctpc_vlpago, ctpc_remessa, ctpc_docto,
  ctpc_diag, ctpc_procedsus, ctpc_cqp, ctpc_chd)
VALUES ('000801', '000010', CURRENT_DATE - 3, '08:40', '04', 'SUS-4455', '', 'REC',
  '0002', '02', '0001', CURRENT_DATE - 3, 'N', '898001234567890', 0, '', '7001',
  'I10', '0301060029', 'PRESSAO ALTA E CEFALEIA HA DOIS DIAS', 'PA 180X110, SEM SINAIS FOCAIS');
INSERT INTO cdcontapc (ctpc_cdatend, ctpc_mat, ctpc_data, ctpc_hora, ctpc_conv, ctpc_guia, ctpc_plconv, ctpc_usuario,
  ctpc_proced, ctpc_ccusto, ctpc_medico, ctpc_dtcad, ctpc_temlaudo, ctpc_matconv, ctpc_vlpago, ctpc_remessa, ctpc_docto)
VALUES ('000802', '000010', CURRENT_DATE - 10, '15:10', '04', 'SUS-4456', '', 'REC',
  '0002', '02', '0001', CURRENT_DATE - 10, 'N', '898001234567890', 0.01, '', '7002');
INSERT INTO cdcontapc (ctpc_cdatend, ctpc_mat, ctpc_data, ctpc_hora, ctpc_conv, ctpc_guia, ctpc_plconv, ctpc_usuario,
  ctpc_proced, ctpc_ccusto, ctpc_medico, ctpc_dtcad, ctpc_temlaudo, ctpc_matconv, ctpc_vlpago, ctpc_remessa,
  ctpc_dtremessa, ctpc_docto)
VALUES ('000803', '000010', CURRENT_DATE - 20, '10:00', '04', 'SUS-4457', '', 'MED',
  '0002', '02', '0002', CURRENT_DATE - 20, 'S', '898001234567890', 0, '0000123', CURRENT_DATE - 5, '7003');
INSERT INTO cdcontapc (ctpc_cdatend, ctpc_mat, ctpc_data, ctpc_hora, ctpc_conv, ctpc_guia, ctpc_plconv, ctpc_usuario,
  ctpc_proced, ctpc_ccusto, ctpc_medico, ctpc_dtcad, ctpc_temlaudo, ctpc_matconv, ctpc_vlpago, ctpc_remessa, ctpc_docto)
VALUES ('000804', '000010', CURRENT_DATE - 400, '09:00', '04', 'SUS-3001', '', 'REC',
  '0002', '02', '0001', CURRENT_DATE - 400, 'S', '898001234567890', 0, '', '6001');
INSERT INTO cdcontapc (ctpc_cdatend, ctpc_mat, ctpc_data, ctpc_hora, ctpc_conv, ctpc_guia, ctpc_plconv, ctpc_usuario,
  ctpc_proced, ctpc_ccusto, ctpc_medico, ctpc_dtcad, ctpc_temlaudo, ctpc_matconv, ctpc_vlpago, ctpc_remessa, ctpc_docto,
  ctpc_diag)
VALUES ('000805', '000010', CURRENT_DATE - 1, '21:30', '97', '', '', 'REC',
  '0002', '02', '0001', CURRENT_DATE - 1, 'N', '', NULL, NULL, '7005', 'E11');

-- The record forms of a stay: the first stay's insured person is her husband; the third stay's
-- patient gave no birth date.
UPDATE cdprt SET pc_segurad = 'JOAO DOS SANTOS' WHERE pc_pront = '0000001';
UPDATE cdprt SET pc_dtnas = NULL WHERE pc_pront = '0000003';
