-- A physician who records his consultations in the procedure editor (rp_iss "1"), with one patient
-- waiting for him today: patient 000005, ambulatory account 000001.
INSERT INTO cdresp (rp_codigo, rp_nome, rp_end, rp_bairro, rp_cidade, rp_cep, rp_uf, rp_fone, rp_crm, rp_cpf, rp_status,
  rp_espec, rp_perc, rp_percexm, rp_percconsconv, rp_dtnascto, rp_ecivil, rp_carimbo, rp_iss, rp_conselho,
  rp_cbos, rp_cbos3, rp_inss, rp_inativo)
VALUES ('0017', 'PAULO MENDES', 'RUA BARAO DE JAGUARA, 900', 'CENTRO', 'CAMPINAS', '13015002', 'SP', '1932310000',
  '612378', '11144477735', 'M', '001', 0, 0, 0, DATE '1972-04-20', 'C',
  'DR. PAULO MENDES' || ascii_char(13) || ascii_char(10) || 'MEDICINA DO TRABALHO' || ascii_char(13) || ascii_char(10)
  || 'CRM-SP 612378', '1', 'CRM', '', '225125', 'N', 'N');
INSERT INTO cdhistp (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, hp_conv, hp_proced, hp_cr, hp_descricao, hp_status_atend,
  hp_cdatend, hp_senha, hp_dtconsulta, hp_valor, hp_usuario, hp_usuario_agendou, hp_matconv, hp_guia, hp_tempo_espera)
VALUES (9471, '000005', CURRENT_DATE, '10:30', '0017', '04', '0001', 'C', 'EXAME PERIODICO', '2',
  '000001', '', CURRENT_DATE, 0, 'REC', 'REC', '', '', '10:20');
