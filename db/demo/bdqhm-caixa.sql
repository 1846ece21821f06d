-- The cashier: tills opened by another module of the suite (one open for anyone, one closed, one for
-- two users only) and the movement types.
INSERT INTO cdcaixa (CDCX_CODIGO, CDCX_USUARIO, CDCX_DATA, CDCX_HORA, CDCX_VALOR, CDCX_USUARIOFECHA, CDCX_OBS)
VALUES ('000001', 'REC', CURRENT_DATE - 30, '07:00', 0, '', '');
INSERT INTO cdcaixa (CDCX_CODIGO, CDCX_USUARIO, CDCX_DATA, CDCX_HORA, CDCX_VALOR, CDCX_USUARIOFECHA, CDCX_DATAFECHA,
  CDCX_HORAFECHA, CDCX_OBS)
VALUES ('000002', 'ADM', CURRENT_DATE - 60, '07:00', 1250, 'ADM', CURRENT_DATE - 59, '19:00', '');
INSERT INTO cdcaixa (CDCX_CODIGO, CDCX_USUARIO, CDCX_DATA, CDCX_HORA, CDCX_VALOR, CDCX_USUARIOFECHA, CDCX_OBS)
VALUES ('000003', 'ADM', CURRENT_DATE - 30, '07:00', 0, '', 'ADMMED');
INSERT INTO cdtpmvcx (tpmvcx_codigo, tpmvcx_nome, tpmvcx_dc, tpmvcx_classe) VALUES ('001', 'RECEBIMENTO', 'C', 'RECEITA');
INSERT INTO cdtpmvcx (tpmvcx_codigo, tpmvcx_nome, tpmvcx_dc, tpmvcx_classe) VALUES ('002', 'DEVOLUCAO', 'D', 'DESPESA');
