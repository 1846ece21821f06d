-- Visitors: two present with the first open stay, six with the second (more than the window shows),
-- and their entries, today's and earlier ones, with a past stay's visitor too.
UPDATE cdprt SET pc_visitante = 'MARIA PEREIRA Dc: 12345678 fn: 19 99111-2222' || ascii_char(13) || ascii_char(10) ||
  'JOAO PEREIRA Dc: 23456789 fn: 19 99333-4444'
WHERE pc_pront = '0000004';
UPDATE cdprt SET pc_visitante = 'ANA ALMEIDA Dc: 11111111 fn: 19 3111-1111' || ascii_char(13) || ascii_char(10) ||
  'BRUNO ALMEIDA Dc: 22222222 fn: 19 3222-2222' || ascii_char(13) || ascii_char(10) ||
  'CARLA ALMEIDA Dc: 33333333 fn: 19 3333-3333' || ascii_char(13) || ascii_char(10) ||
  'DANIEL ALMEIDA Dc: 44444444 fn: 19 3444-4444' || ascii_char(13) || ascii_char(10) ||
  'ELISA ALMEIDA Dc: 55555555 fn: 19 3555-5555' || ascii_char(13) || ascii_char(10) ||
  'FABIO ALMEIDA Dc: 66666666 fn: 19 3666-6666'
WHERE pc_pront = '0000005';

INSERT INTO cdvisitante (vs_pront, vs_acomod, vs_data, vs_hora, vs_nome, vs_docto, vs_fone, vs_usuario)
VALUES ('0000001', '001', CURRENT_DATE - 3, '15:00', 'ROBERTO DOS SANTOS', '98765432100', '19 98888-7777', 'REC');
INSERT INTO cdvisitante (vs_pront, vs_acomod, vs_data, vs_hora, vs_nome, vs_docto, vs_fone, vs_usuario)
VALUES ('0000005', '011', CURRENT_DATE - 1, '10:00', 'ANA ALMEIDA', '11111111', '19 3111-1111', 'REC');
INSERT INTO cdvisitante (vs_pront, vs_acomod, vs_data, vs_hora, vs_nome, vs_docto, vs_fone, vs_usuario)
VALUES ('0000005', '011', CURRENT_DATE, '08:10', 'BRUNO ALMEIDA', '22222222', '19 3222-2222', 'REC');
INSERT INTO cdvisitante (vs_pront, vs_acomod, vs_data, vs_hora, vs_nome, vs_docto, vs_fone, vs_usuario)
VALUES ('0000004', '005', CURRENT_DATE, '09:30', 'MARIA PEREIRA', '12345678', '19 99111-2222', 'ADM');
INSERT INTO cdvisitante (vs_pront, vs_acomod, vs_data, vs_hora, vs_nome, vs_docto, vs_fone, vs_usuario)
VALUES ('0000004', '005', CURRENT_DATE, '11:45', 'JOAO PEREIRA', '23456789', '19 99333-4444', 'REC');
