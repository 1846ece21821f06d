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

-- Stays for the printed record forms, discharged long ago: one with its insured person and every
-- field, one without birth date and with a name longer than the forms' columns, one whose insurer,
-- physician and procedure have no rows.
INSERT INTO cdprt (pc_pront, pc_mat, pc_nome, pc_end, pc_bairro, pc_cidade, pc_uf, pc_cep, pc_sexo, pc_ecivil, pc_nat,
  pc_prof, pc_fone, pc_ident, pc_cpf, pc_dtnas, pc_resp, pc_pai, pc_mae, pc_escola, pc_medico, pc_conv, pc_matconv,
  pc_plconv, pc_dtvalidconv, pc_segurad, pc_dtadm, pc_hradm, pc_dtcad, pc_usuario, pc_ccusto, pc_acomod, pc_leito,
  pc_proced, pc_dtalta, pc_hralta)
VALUES ('0000801', '000010', 'RAIMUNDO NONATO DA SILVA', 'RUA JOSE PAULINO, 2000', 'CENTRO', 'VINHEDO', 'SP', '13280000',
  'M', 'C', 'CE', 'PEDREIRO', '(19)3876-1122', '22334455', '12345678909', DATE '1961-05-20', 'MARIA NONATA DA SILVA',
  'JOAO NONATO DA SILVA', 'FRANCISCA NONATA', '2', '0001', '02', '00998877665544', 'ENFERMARIA', DATE '2026-12-31',
  'MARIA NONATA DA SILVA', DATE '2025-08-04', '07:45', DATE '2025-08-04', 'REC', '03', '001', 'APARTAMENTO 102',
  '0005', DATE '2025-08-09', '10:00');
INSERT INTO cdprt (pc_pront, pc_mat, pc_nome, pc_end, pc_bairro, pc_cidade, pc_uf, pc_cep, pc_sexo, pc_ecivil, pc_nat,
  pc_fone, pc_dtnas, pc_medico, pc_conv, pc_matconv, pc_segurad, pc_dtadm, pc_hradm, pc_dtcad, pc_usuario, pc_ccusto,
  pc_acomod, pc_leito, pc_proced, pc_dtalta, pc_hralta)
VALUES ('0000802', '000006', 'LUCAS GABRIEL FERREIRA DE ALBUQUERQUE CAVALCANTI', 'RUA DR. QUIRINO, 1100', 'CENTRO',
  'CAMPINAS', 'SP', '13015081', 'M', 'S', 'SP', '(19)3233-4455', NULL, '0002', '03', '7770009876', '',
  DATE '2025-09-12', '23:05', DATE '2025-09-12', 'MED', '03', '002', 'ENFERMARIA 201 LEITO 1', '0004',
  DATE '2025-09-15', '08:00');
INSERT INTO cdprt (pc_pront, pc_mat, pc_nome, pc_end, pc_bairro, pc_cidade, pc_uf, pc_dtnas, pc_medico, pc_conv,
  pc_dtadm, pc_hradm, pc_dtcad, pc_usuario, pc_ccusto, pc_acomod, pc_leito, pc_proced, pc_dtalta, pc_hralta)
VALUES ('0000803', '000010', 'RAIMUNDO NONATO DA SILVA', 'RUA JOSE PAULINO, 2000', 'CENTRO', 'VINHEDO', 'SP',
  DATE '1961-05-20', '0098', '97', DATE '2025-10-01', '12:00', DATE '2025-10-01', 'REC', '03', '003',
  'ENFERMARIA 201 LEITO 2', '0999', DATE '2025-10-03', '12:00');
