-- Demonstration orders of the stock room: its own cost centre 42 of the wards' orders, an order the
-- stock room has closed and delivered, and one it has delivered in part.

INSERT INTO cdccusto (cc_codigo, cc_nome, CC_RESP) VALUES ('42', 'ENFERMARIAS', 'MARCIA REGINA COSTA');

-- Order 0000002: closed, both lines delivered.
INSERT INTO cdpedido (pd_pedido, pd_data, pd_hora, pd_obs, pd_setor, pd_ccusto, pd_usuario, pd_item, pd_qtde, pd_fechado, pd_pront, pd_tipo, pd_vlpv, pd_laborat, pd_es, pd_qtde_entrega, pd_tiposip, pd_data_entrega, pd_hora_entrega, pd_usuario_entrega, pd_nem)
VALUES (2, CURRENT_DATE - 3, '09:15', 'POSTO DE ENFERMAGEM', '005', '42', 'MED', '000004', 12, 'S', '', 'P', 0, '', 'S', 12, '1', CURRENT_DATE - 2, '14:30', 'ADM', '0000101');
INSERT INTO cdpedido (pd_pedido, pd_data, pd_hora, pd_obs, pd_setor, pd_ccusto, pd_usuario, pd_item, pd_qtde, pd_fechado, pd_pront, pd_tipo, pd_vlpv, pd_laborat, pd_es, pd_qtde_entrega, pd_tiposip, pd_data_entrega, pd_hora_entrega, pd_usuario_entrega, pd_nem)
VALUES (2, CURRENT_DATE - 3, '09:15', 'POSTO DE ENFERMAGEM', '005', '42', 'MED', '000007', 5, 'S', '', 'P', 0, '', 'S', 5, '1', CURRENT_DATE - 2, '14:30', 'ADM', '0000101');

-- Order 0000003: for a stay; the first line still pending, the second delivered in part (closed).
INSERT INTO cdpedido (pd_pedido, pd_data, pd_hora, pd_obs, pd_setor, pd_ccusto, pd_usuario, pd_item, pd_qtde, pd_fechado, pd_pront, pd_tipo, pd_vlpv, pd_laborat, pd_es, pd_qtde_entrega, pd_tiposip)
VALUES (3, CURRENT_DATE - 1, '16:40', 'PACIENTE DO APARTAMENTO 101', '005', '42', 'MED', '000005', 10, 'N', '0000001', 'P', 0, '', 'S', 0, '1');
INSERT INTO cdpedido (pd_pedido, pd_data, pd_hora, pd_obs, pd_setor, pd_ccusto, pd_usuario, pd_item, pd_qtde, pd_fechado, pd_pront, pd_tipo, pd_vlpv, pd_laborat, pd_es, pd_qtde_entrega, pd_tiposip, pd_data_entrega, pd_hora_entrega, pd_usuario_entrega, pd_nem)
VALUES (3, CURRENT_DATE - 1, '16:40', 'PACIENTE DO APARTAMENTO 101', '005', '42', 'MED', '000002', 4, 'S', '0000001', 'P', 0, '', 'S', 3, '1', CURRENT_DATE, '07:50', 'ADM', '0000102');

ALTER SEQUENCE contador_pedido RESTART WITH 3;
