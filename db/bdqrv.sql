-- Stock database: item catalogue and the movements charged to stays and accounts.

-- Item catalogue
CREATE TABLE cditem (
  it_codigo                    VARCHAR(6) NOT NULL,
  it_referencia                VARCHAR(13),
  it_nome                      VARCHAR(60),
  it_nome2                     VARCHAR(35),
  it_unid                      VARCHAR(6),
  it_classe                    VARCHAR(5),
  IT_LABORAT                   VARCHAR(10),
  it_apres                     VARCHAR(60),
  it_brasindice                VARCHAR(20),
  IT_cdtuss                    VARCHAR(10),
  it_tabela                    VARCHAR(1),
  it_inativo                   VARCHAR(1),
  it_convenios                 VARCHAR(200),
  PRIMARY KEY (it_codigo)
);
CREATE INDEX idx_cditem_it_nome ON cditem (it_nome);
CREATE INDEX idx_cditem_it_referencia ON cditem (it_referencia);

-- Item classes
CREATE TABLE cdclasse (
  cl_codigo                    VARCHAR(5) NOT NULL,
  cl_nome                      VARCHAR(40),
  CL_TIPO                      VARCHAR(1),
  PRIMARY KEY (cl_codigo)
);

-- Stock movements (exits charged to stays and accounts)
CREATE TABLE cdmvitem (
  mv_item                      VARCHAR(6),
  mv_ccusto                    VARCHAR(2),
  mv_tiposip                   VARCHAR(1),
  mv_laborat                   VARCHAR(10),
  mv_qtde                      DOUBLE PRECISION,
  mv_vlpv                      DOUBLE PRECISION,
  mv_dtlanc                    DATE,
  mv_tabela                    VARCHAR(3),
  mv_usuario                   VARCHAR(3),
  mv_convcx                    VARCHAR(1),
  mv_classe                    VARCHAR(5),
  mv_codpront                  VARCHAR(7),
  mv_clifor                    VARCHAR(6),
  mv_es                        VARCHAR(1)
);
CREATE INDEX idx_cdmvitem_mv_codpront ON cdmvitem (mv_codpront);
CREATE INDEX idx_cdmvitem_mv_clifor ON cdmvitem (mv_clifor);
CREATE INDEX idx_cdmvitem_mv_item_mv_dtlanc ON cdmvitem (mv_item, mv_dtlanc);

-- Sectors (stock copy)
CREATE TABLE cdsetor (
  st_codigo                    VARCHAR(3) NOT NULL,
  st_nome                      VARCHAR(40),
  PRIMARY KEY (st_codigo)
);
CREATE INDEX idx_cdsetor_st_nome ON cdsetor (st_nome);

-- Generators
CREATE SEQUENCE contador_sequencial;
CREATE SEQUENCE contador_pedido;
