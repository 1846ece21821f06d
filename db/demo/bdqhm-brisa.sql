-- Visits of the BRISA unit's patients (DUNAR installation). Patient 000001 has a recent periodic
-- examination with its occupational-health particulars, an older visit of another physician and two
-- visits whose physician or insurer is missing from the registries; patient 000002 one visit with no
-- occupational-health particulars.
INSERT INTO cdhistpbrisa (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, hp_conv, hp_cr, hp_descricao, hp_status_atend,
  hp_cqp, hp_chd, hp_cexl, hp_cexg, hp_cantfam, hp_cantpes, hp_cexc, hp_cdt, hp_receita, hp_asotipo, hp_asor1, hp_asor2,
  hp_asor3, hp_asodt1, hp_asodt2, hp_asodt3, hp_asodt4, hp_asodt5, hp_asopd1, hp_asopd2, hp_asopd3, hp_asopd4, hp_asopd5,
  hp_asocl)
VALUES (1, '000001', CURRENT_DATE - 2, '09:10', '0001', '01', 'C', 'EXAME PERIODICO', '4',
  'QUEIXA DE LOMBALGIA. ', 'DOR HA TRES SEMANAS. ', 'COLUNA SEM DEFORMIDADES. ', 'BOM ESTADO GERAL. ', 'PAI HIPERTENSO. ',
  'NEGA ALERGIAS. ', 'RX DE COLUNA LOMBAR. ', 'LOMBALGIA MECANICA; FISIOTERAPIA.', 'DICLOFENACO 50 MG 12/12H POR 5 DIAS',
  '3', 'RUIDO', 'POEIRA', 'POSTURA', '10/03/2026', '11/03/2026', '', '', '', 'AUDIOMETRIA', 'ESPIROMETRIA', '', '', '',
  '2');
INSERT INTO cdhistpbrisa (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, hp_conv, hp_cr, hp_descricao, hp_status_atend,
  hp_cqp, hp_cdt, hp_receita, hp_asotipo, hp_asor1, hp_asodt1, hp_asopd1, hp_asocl)
VALUES (2, '000001', CURRENT_DATE - 400, '14:30', '0002', '02', 'C', 'EXAME ADMISSIONAL', '4',
  'SEM QUEIXAS.', 'APTO PARA A FUNCAO DE OPERADOR.', 'SEM PRESCRICAO', '1', 'CALOR', '05/01/2025', 'HEMOGRAMA', '1');
INSERT INTO cdhistpbrisa (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, hp_conv, hp_cr, hp_descricao, hp_status_atend,
  hp_cqp)
VALUES (3, '000001', CURRENT_DATE - 100, '08:00', '0999', '01', 'R', 'RETORNO DE MEDICO SEM CADASTRO', '4', 'SEM MEDICO.');
INSERT INTO cdhistpbrisa (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, hp_conv, hp_cr, hp_descricao, hp_status_atend,
  hp_cqp)
VALUES (4, '000001', CURRENT_DATE - 50, '08:00', '0001', '99', 'R', 'RETORNO DE CONVENIO SEM CADASTRO', '4', 'SEM CONVENIO.');
INSERT INTO cdhistpbrisa (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, hp_conv, hp_cr, hp_descricao, hp_status_atend,
  hp_cqp, hp_receita)
VALUES (5, '000002', CURRENT_DATE - 7, '10:00', '0002', '02', 'U', 'URGENCIA', '4', 'FEBRE.', 'DIPIRONA 500 MG');
