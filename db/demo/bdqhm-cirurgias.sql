-- Surgery agenda of today: bookings scheduled, confirmed and closed, an urgency, one of a patient
-- without a record (no birth date), one linked to the open stay 0000004 and one whose surgeon has no row.
INSERT INTO cdagendacirurgia (agcir_mat, agcir_paciente, agcir_dtnasc, agcir_fone, agcir_conv, agcir_medico, agcir_anest,
  agcir_data, agcir_hora, agcir_duracao, agcir_proced, agcir_cid10, agcir_acomod, agcir_obs, agcir_usuario, agcir_dtcad,
  agcir_hrcad, agcir_sangue, agcir_video, agcir_protese, agcir_uti, agcir_reoperacao, agcir_mudancaproced, AGCIR_REALIZADO,
  agcir_horainicio, agcir_horafinal, agcir_sala, agcir_status, agcir_carater, agcir_tipoanestesia, agcir_porte,
  agcir_contaminacao, agcir_pront, agcir_r_usuario, agcir_r_auxiliar, agcir_r_instrum, agcir_r_circulante)
VALUES ('000001', 'MARIA APARECIDA DOS SANTOS', DATE '1958-03-14', '(19)99876-1234', '02', '0001', '0003',
  CURRENT_DATE, '08:00', '02:00', '0005', 'K29', '004', 'JEJUM DE 8 HORAS. TRAZER EXAMES.', 'REC', CURRENT_DATE - 7,
  '09:15', 'S', 'N', 'N', 'N', 'N', 'N', 'N', '  :  ', '  :  ', '', 'AG', 'E', 'G', 'M', 'LP', '', '', '', '', '');
INSERT INTO cdagendacirurgia (agcir_mat, agcir_paciente, agcir_dtnasc, agcir_fone, agcir_conv, agcir_medico, agcir_anest,
  agcir_data, agcir_hora, agcir_duracao, agcir_proced, agcir_cid10, agcir_acomod, agcir_obs, agcir_usuario, agcir_dtcad,
  agcir_hrcad, agcir_sangue, agcir_video, agcir_protese, agcir_uti, agcir_reoperacao, agcir_mudancaproced, AGCIR_REALIZADO,
  agcir_horainicio, agcir_horafinal, agcir_sala, agcir_status, agcir_carater, agcir_tipoanestesia, agcir_porte,
  agcir_contaminacao, agcir_pront, agcir_r_usuario, agcir_r_auxiliar, agcir_r_instrum, agcir_r_circulante)
VALUES ('000006', 'LUCAS GABRIEL FERREIRA', DATE '1995-08-30', '(19)98111-2222', '01', '0002', '0003',
  CURRENT_DATE, '10:00', '01:00', '0003', '', '', '', 'REC', CURRENT_DATE - 3,
  '11:40', 'N', 'N', 'N', 'N', 'N', 'N', 'N', '10:05', '  :  ', '2', 'CC', 'E', 'L', 'P', 'CT', '', 'REC',
  'PAULO ROCHA', 'SANDRA LIMA', 'TEREZA DIAS');
INSERT INTO cdagendacirurgia (agcir_mat, agcir_paciente, agcir_dtnasc, agcir_fone, agcir_conv, agcir_medico, agcir_anest,
  agcir_data, agcir_hora, agcir_duracao, agcir_proced, agcir_cid10, agcir_acomod, agcir_obs, agcir_usuario, agcir_dtcad,
  agcir_hrcad, agcir_sangue, agcir_video, agcir_protese, agcir_uti, agcir_reoperacao, agcir_mudancaproced, AGCIR_REALIZADO,
  agcir_horainicio, agcir_horafinal, agcir_sala, agcir_status, agcir_carater, agcir_tipoanestesia, agcir_porte,
  agcir_contaminacao, agcir_pront, agcir_r_usuario, agcir_r_auxiliar, agcir_r_instrum, agcir_r_circulante)
VALUES ('000007', 'JULIANA MARTINS COSTA', DATE '1988-01-12', '(19)3871-0000', '03', '0001', '0003',
  CURRENT_DATE, '07:00', '01:30', '0005', '', '', '', 'REC', CURRENT_DATE - 10,
  '08:00', 'N', 'S', 'N', 'N', 'N', 'N', 'N', '07:10', '08:35', '1', 'FC', 'E', 'R', 'M', 'LP', '', 'REC',
  'PAULO ROCHA', 'SANDRA LIMA', 'TEREZA DIAS');
INSERT INTO cdagendacirurgia (agcir_mat, agcir_paciente, agcir_dtnasc, agcir_fone, agcir_conv, agcir_medico, agcir_anest,
  agcir_data, agcir_hora, agcir_duracao, agcir_proced, agcir_cid10, agcir_acomod, agcir_obs, agcir_usuario, agcir_dtcad,
  agcir_hrcad, agcir_sangue, agcir_video, agcir_protese, agcir_uti, agcir_reoperacao, agcir_mudancaproced, AGCIR_REALIZADO,
  agcir_horainicio, agcir_horafinal, agcir_sala, agcir_status, agcir_carater, agcir_tipoanestesia, agcir_porte,
  agcir_contaminacao, agcir_pront, agcir_r_usuario, agcir_r_auxiliar, agcir_r_instrum, agcir_r_circulante)
VALUES ('000005', 'FRANCISCA DE SOUZA RIBEIRO', DATE '1949-05-02', '(19)3232-4545', '04', '0003', '',
  CURRENT_DATE, '14:00', '  :  ', '0005', '', '', 'URGENCIA: ABDOME AGUDO', 'REC', CURRENT_DATE,
  '12:50', 'S', 'N', 'N', 'S', 'N', 'N', 'N', '  :  ', '  :  ', '3', 'AG', 'U', 'G', 'G', 'IN', '', '', '', '', '');
INSERT INTO cdagendacirurgia (agcir_mat, agcir_paciente, agcir_dtnasc, agcir_fone, agcir_conv, agcir_medico, agcir_anest,
  agcir_data, agcir_hora, agcir_duracao, agcir_proced, agcir_cid10, agcir_acomod, agcir_obs, agcir_usuario, agcir_dtcad,
  agcir_hrcad, agcir_sangue, agcir_video, agcir_protese, agcir_uti, agcir_reoperacao, agcir_mudancaproced, AGCIR_REALIZADO,
  agcir_horainicio, agcir_horafinal, agcir_sala, agcir_status, agcir_carater, agcir_tipoanestesia, agcir_porte,
  agcir_contaminacao, agcir_pront, agcir_r_usuario, agcir_r_auxiliar, agcir_r_instrum, agcir_r_circulante)
VALUES ('', 'ROBERTO NUNES SILVA', NULL, '(19)97777-0001', '01', '0002', '',
  CURRENT_DATE, '14:45', '  :  ', '0003', '', '', '', 'REC', CURRENT_DATE - 1,
  '16:20', 'N', 'N', 'N', 'N', 'N', 'N', 'N', '  :  ', '  :  ', '', 'AG', 'E', 'L', 'P', 'LP', '', '', '', '', '');
INSERT INTO cdagendacirurgia (agcir_mat, agcir_paciente, agcir_dtnasc, agcir_fone, agcir_conv, agcir_medico, agcir_anest,
  agcir_data, agcir_hora, agcir_duracao, agcir_proced, agcir_cid10, agcir_acomod, agcir_obs, agcir_usuario, agcir_dtcad,
  agcir_hrcad, agcir_sangue, agcir_video, agcir_protese, agcir_uti, agcir_reoperacao, agcir_mudancaproced, AGCIR_REALIZADO,
  agcir_horainicio, agcir_horafinal, agcir_sala, agcir_status, agcir_carater, agcir_tipoanestesia, agcir_porte,
  agcir_contaminacao, agcir_pront, agcir_r_usuario, agcir_r_auxiliar, agcir_r_instrum, agcir_r_circulante)
VALUES ('000002', 'JOSE CARLOS PEREIRA', DATE '1965-07-22', '(19)3251-0000', '01', '0001', '0003',
  CURRENT_DATE, '15:00', '01:00', '0003', '', '005', '', 'REC', CURRENT_DATE - 2,
  '10:00', 'N', 'N', 'S', 'N', 'N', 'N', 'N', '  :  ', '  :  ', '2', 'CC', 'E', 'G', 'P', 'LP', '0000004', 'REC',
  'PAULO ROCHA', '', '');
INSERT INTO cdagendacirurgia (agcir_mat, agcir_paciente, agcir_dtnasc, agcir_fone, agcir_conv, agcir_medico, agcir_anest,
  agcir_data, agcir_hora, agcir_duracao, agcir_proced, agcir_cid10, agcir_acomod, agcir_obs, agcir_usuario, agcir_dtcad,
  agcir_hrcad, agcir_sangue, agcir_video, agcir_protese, agcir_uti, agcir_reoperacao, agcir_mudancaproced, AGCIR_REALIZADO,
  agcir_horainicio, agcir_horafinal, agcir_sala, agcir_status, agcir_carater, agcir_tipoanestesia, agcir_porte,
  agcir_contaminacao, agcir_pront, agcir_r_usuario, agcir_r_auxiliar, agcir_r_instrum, agcir_r_circulante)
VALUES ('000003', 'ANA BEATRIZ OLIVEIRA LIMA', DATE '1990-11-05', '(19)99123-4567', '02', '0099', '',
  CURRENT_DATE, '16:00', '  :  ', '0005', '', '', '', 'REC', CURRENT_DATE - 1,
  '17:00', 'N', 'N', 'N', 'N', 'N', 'N', 'N', '  :  ', '  :  ', '', 'AG', 'E', 'G', 'P', 'LP', '', '', '', '', '');
