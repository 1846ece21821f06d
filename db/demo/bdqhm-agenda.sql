-- Physicians' agenda notes (written by another module of the suite; the workstation shows them) and
-- personal appointments: the physician's own, on today and another day, and the diary that users who
-- are not professionals share under the empty code.
INSERT INTO cdagendamedica (agmd_medico, agmd_data, agmd_usuario, agmd_texto, agmd_hora)
VALUES ('0002', '2026-03-10', 'REC', 'Atender somente retornos pela manha.', '08:00');
INSERT INTO cdagendamedica (agmd_medico, agmd_data, agmd_usuario, agmd_texto, agmd_hora)
VALUES ('0001', '2026-03-12', 'REC', 'Congresso de clinica medica: sem consultas a tarde.', '13:00');
INSERT INTO cdagendamedica (agmd_medico, agmd_data, agmd_usuario, agmd_texto, agmd_hora)
VALUES ('0001', '2026-03-09', 'ADM', 'Chegada as 10:00; encaixar os pacientes da manha depois.', '07:30');
INSERT INTO cdagendamedica (agmd_medico, agmd_data, agmd_usuario, agmd_texto, agmd_hora)
VALUES ('0003', '2026-03-11', 'REC', 'Mapeamento de retina: reservar a sala 2.', '09:00');

INSERT INTO cdagendacomp (AGCP_MEDICO, AGCP_DATA, AGCP_HORA, AGCP_TEXTO)
VALUES ('0001', CURRENT_DATE, '14:30', 'Reuniao da comissao de prontuarios.');
INSERT INTO cdagendacomp (AGCP_MEDICO, AGCP_DATA, AGCP_HORA, AGCP_TEXTO)
VALUES ('0001', CURRENT_DATE, '09:00', 'Ligar para o laboratorio sobre os exames da Sra. Lucia.');
INSERT INTO cdagendacomp (AGCP_MEDICO, AGCP_DATA, AGCP_HORA, AGCP_TEXTO)
VALUES ('0001', CURRENT_DATE + 7, '18:00', 'Aula na residencia.');
INSERT INTO cdagendacomp (AGCP_MEDICO, AGCP_DATA, AGCP_HORA, AGCP_TEXTO)
VALUES ('', CURRENT_DATE, '11:00', 'Conferir a escala do fim de semana.');
