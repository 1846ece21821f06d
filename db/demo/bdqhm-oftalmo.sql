-- An ophthalmologist whose consultations open the ophthalmic editor (rp_iss "2"), with one patient
-- waiting for her today (patient 000008, visit 9521).
INSERT INTO cdresp (rp_codigo, rp_nome, rp_end, rp_bairro, rp_cidade, rp_cep, rp_uf, rp_fone, rp_crm, rp_cpf, rp_status,
  rp_espec, rp_perc, rp_percexm, rp_percconsconv, rp_dtnascto, rp_ecivil, rp_carimbo, rp_iss, rp_conselho,
  rp_cbos, rp_cbos3, rp_inss, rp_inativo)
VALUES ('0021', 'HELENA VASCONCELOS', 'RUA CONCEICAO, 233', 'CENTRO', 'CAMPINAS', '13010050', 'SP', '1932330021',
  '731812', '52998224725', 'M', '001', 0, 0, 0, DATE '1978-09-02', 'S',
  'DRA. HELENA VASCONCELOS' || ascii_char(13) || ascii_char(10) || 'OFTALMOLOGIA' || ascii_char(13) || ascii_char(10)
  || 'CRM-SP 731812' || ascii_char(13) || ascii_char(10) || 'RQE 41234', '2', 'CRM', '', '225265', 'N', 'N');
INSERT INTO cdhistp (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, hp_conv, hp_proced, hp_cr, hp_descricao, hp_status_atend,
  hp_cdatend, hp_senha, hp_dtconsulta, hp_valor, hp_usuario, hp_usuario_agendou, hp_matconv, hp_guia, hp_tempo_espera,
  hp_requisicao)
VALUES (9521, '000008', CURRENT_DATE, '11:15', '0021', '03', '0001', 'C', 'CONSULTA OFTALMOLOGICA', '2',
  '', '', CURRENT_DATE, 0, 'REC', 'REC', '', '', '11:00', '000321');
