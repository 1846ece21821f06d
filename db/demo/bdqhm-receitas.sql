-- Prescription demo rows: a template with the patient's placeholders, and the prescription texts
-- of the earlier visits that the history view offers.
INSERT INTO cdreceita (rc_codigo, rc_nome, rc_titulo, rc_texto, rc_tipo, rc_dtcad, rc_usuario)
VALUES ('0003', 'LOSARTANA USO CONTINUO', '', 'PACIENTE: @nome  CPF: @cpf' || ascii_char(13) || ascii_char(10) ||
  'LOSARTANA POTASSICA 50MG ---------- USO CONTINUO' || ascii_char(13) || ascii_char(10) ||
  'TOMAR 1 COMPRIMIDO AO DIA.' || ascii_char(13) || ascii_char(10) || '@dataextenso', 'R', CURRENT_DATE, 'MED');

UPDATE cdhistp SET hp_receita = 'LOSARTANA POTASSICA 50MG ---------- 30 COMPRIMIDOS' || ascii_char(13) ||
  ascii_char(10) || 'TOMAR 1 COMPRIMIDO AO DIA.' WHERE hp_registro = 11;
UPDATE cdhistp SET hp_receita = 'SULFATO FERROSO 40MG ---------- 30 COMPRIMIDOS' || ascii_char(13) || ascii_char(10) ||
  'TOMAR 1 COMPRIMIDO APOS O ALMOCO.' WHERE hp_registro = 12;
