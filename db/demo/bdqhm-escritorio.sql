-- Office tools: the receptionist's support tickets (two open, one answered and closed) and one of
-- the physician's, which the receptionist never sees.
INSERT INTO cdchamadotec (ct_usuario, ct_dtcad, ct_tipo, ct_titulo, ct_prioridade, ct_desc, ct_setor, ct_status)
VALUES ('REC', '2026-03-02 09:15:00', 3, 'IMPRESSORA DA RECEPCAO NAO IMPRIME', 'Urgente',
        'A impressora da recepcao nao imprime as fichas desde ontem.', '001', 'P');
INSERT INTO cdchamadotec (ct_usuario, ct_dtcad, ct_tipo, ct_titulo, ct_prioridade, ct_desc, ct_setor, ct_status)
VALUES ('REC', '2026-03-05 14:40:00', 2, 'COMO REMARCAR UMA CONSULTA', 'Normal',
        'Preciso de ajuda para remarcar consultas de outro dia.', '001', 'P');
INSERT INTO cdchamadotec (ct_usuario, ct_dtcad, ct_tipo, ct_titulo, ct_prioridade, ct_desc, ct_setor, ct_status,
                          CT_TECNICO, CT_DATA, CT_SOLUCAO)
VALUES ('REC', '2026-02-10 08:00:00', 1, 'ERRO AO ABRIR A AGENDA', 'Normal', 'A agenda fecha sozinha ao abrir.',
        '001', 'F', 'TEC', '2026-02-11 10:30:00', 'Atualizada a estacao; a agenda abre normalmente.');
INSERT INTO cdchamadotec (ct_usuario, ct_dtcad, ct_tipo, ct_titulo, ct_prioridade, ct_desc, ct_setor, ct_status)
VALUES ('MED', '2026-03-06 11:00:00', 4, 'MODELO DE RECEITA NOVO', 'Normal', 'Incluir um modelo de receita.', '002',
        'P');
