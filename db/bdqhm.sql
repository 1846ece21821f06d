-- Main database: patients, visits, accounts, catalogues and the settings of the workstation.
-- Run by the database tool on a new WIN1252 database (dialect 3); no foreign keys, since the
-- other modules of the suite write these tables in any order.

-- Users (shared by the modules of the suite)
CREATE TABLE cadusu (
  US_CODIGO                    VARCHAR(3) NOT NULL,
  US_NOME                      VARCHAR(60),
  US_SENHA                     VARCHAR(5),
  US_CCUSTO                    VARCHAR(2),
  US_RESP                      VARCHAR(4),
  US_ADM                       VARCHAR(1),
  US_MONITOR                   VARCHAR(1),
  us_daltonico                 VARCHAR(1),
  us_setor                     VARCHAR(3),
  us_tema                      VARCHAR(50),
  PRIMARY KEY (US_CODIGO)
);
CREATE INDEX idx_cadusu_us_nome ON cadusu (US_NOME);
CREATE INDEX idx_cadusu_us_resp ON cadusu (US_RESP);

-- The installation's company (one row)
CREATE TABLE empresa (
  EMP_RAZAO                    VARCHAR(35),
  EMP_CIDADE                   VARCHAR(20),
  EMP_BAIRRO                   VARCHAR(20),
  EMP_NUMERO                   VARCHAR(7),
  EMP_CNES                     VARCHAR(10),
  EMP_SIGLA                    VARCHAR(5),
  EMP_INSCM                    VARCHAR(11),
  EMP_INSCE                    VARCHAR(11),
  EMP_ENDERECO                 VARCHAR(40),
  EMP_CODCID                   VARCHAR(8),
  EMP_CEP                      VARCHAR(8),
  EMP_UF                       VARCHAR(2),
  EMP_CGC                      VARCHAR(14),
  EMP_FONE                     VARCHAR(15),
  EMP_BASEDADOS                VARCHAR(50),
  EMP_BASESISTEMA              VARCHAR(50),
  EMP_EMAIL                    VARCHAR(50),
  EMP_BASEREL                  VARCHAR(50),
  EMP_VALIDACONVENIO           VARCHAR(2),
  EMP_REMESSACONVENIO          VARCHAR(2)
);

-- System parameters (one row; the program works on the last one)
CREATE TABLE cadprm (
  PRM_01                       VARCHAR(3),
  PRM_02                       VARCHAR(3),
  PRM_03                       VARCHAR(100),
  PRM_04                       VARCHAR(1),
  PRM_05                       VARCHAR(3),
  PRM_06                       VARCHAR(1),
  PRM_07                       VARCHAR(40),
  PRM_08                       VARCHAR(40),
  PRM_09                       VARCHAR(40),
  PRM_10                       VARCHAR(30),
  PRM_11                       VARCHAR(2),
  PRM_12                       VARCHAR(1),
  PRM_13                       VARCHAR(1),
  PRM_14                       DOUBLE PRECISION,
  PRM_15                       VARCHAR(2),
  PRM_16                       VARCHAR(2),
  PRM_17                       DOUBLE PRECISION,
  PRM_18                       DOUBLE PRECISION,
  PRM_19                       VARCHAR(2),
  PRM_20                       VARCHAR(20),
  PRM_21                       VARCHAR(20),
  PRM_22                       VARCHAR(2),
  PRM_23                       VARCHAR(20),
  PRM_24                       VARCHAR(20),
  PRM_25                       VARCHAR(2),
  PRM_26                       VARCHAR(20),
  PRM_27                       VARCHAR(20),
  PRM_28                       VARCHAR(2),
  PRM_29                       VARCHAR(20),
  PRM_30                       VARCHAR(20),
  PRM_31                       VARCHAR(2),
  PRM_32                       VARCHAR(20),
  PRM_33                       VARCHAR(20),
  PRM_34                       VARCHAR(4),
  PRM_36                       VARCHAR(50),
  PRM_37                       VARCHAR(50),
  PRM_38                       VARCHAR(50),
  PRM_39                       VARCHAR(50),
  PRM_40                       VARCHAR(3),
  PRM_41                       VARCHAR(4),
  PRM_42                       VARCHAR(4),
  PRM_43                       VARCHAR(4),
  PRM_44                       VARCHAR(4),
  PRM_45                       VARCHAR(1),
  PRM_47                       VARCHAR(2),
  PRM_48                       VARCHAR(2),
  PRM_49                       VARCHAR(2),
  PRM_50                       VARCHAR(2),
  PRM_51                       VARCHAR(2),
  PRM_52                       VARCHAR(2),
  PRM_53                       VARCHAR(2),
  PRM_70                       VARCHAR(2),
  PRM_71                       VARCHAR(2),
  PRM_72                       VARCHAR(2),
  PRM_73                       VARCHAR(2),
  PRM_74                       VARCHAR(2),
  PRM_75                       VARCHAR(2),
  PRM_76                       VARCHAR(2),
  PRM_77                       VARCHAR(2),
  PRM_78                       VARCHAR(2),
  PRM_79                       VARCHAR(2),
  PRM_80                       VARCHAR(2),
  PRM_81                       VARCHAR(2),
  PRM_82                       VARCHAR(2),
  PRM_83                       VARCHAR(2),
  PRM_84                       VARCHAR(2),
  PRM_90                       VARCHAR(5),
  PRM_91                       VARCHAR(5),
  PRM_92                       VARCHAR(5),
  PRM_93                       VARCHAR(5),
  PRM_MODCOMPEXAME             VARCHAR(2),
  PRM_GERACAIXA                VARCHAR(1),
  PRM_CDENT                    VARCHAR(3),
  PRM_CDSAI                    VARCHAR(3),
  PRM_CDCAIXA                  VARCHAR(3),
  PRM_CNES                     VARCHAR(10),
  PRM_CC_ALMOX                 VARCHAR(2),
  PRM_DATABASE                 VARCHAR(80),
  PRM_HOSTNAME                 VARCHAR(50),
  PRM_USER                     VARCHAR(50),
  PRM_PASSWORD                 VARCHAR(50),
  PRM_CONVENIOINTERNET         VARCHAR(50),
  PRM_CONFIRMA_CONSULTA        VARCHAR(50),
  PRM_CANCELA_CONSULTA         VARCHAR(50),
  PRM_TEXTO_CONSULTA           BLOB SUB_TYPE TEXT,
  PRM_TEXTO_CANCELA            BLOB SUB_TYPE TEXT,
  PRM_FTP_HOST                 VARCHAR(80),
  PRM_FTP_USU                  VARCHAR(80),
  PRM_FTP_SENHA                VARCHAR(80),
  PRM_FTP_PASTA                VARCHAR(80),
  PRM_ESCALA                   BLOB SUB_TYPE TEXT,
  PRM_CNS                      VARCHAR(10),
  PRM_ESCALA_CONSULTORIO       BLOB SUB_TYPE TEXT,
  PRM_DESCONTOREQUISICAO       DOUBLE PRECISION,
  PRM_SMSUSUARIO               VARCHAR(50),
  PRM_SMSSENHA                 VARCHAR(50),
  PRM_SMSNUMERO                VARCHAR(50),
  L_INI                        INTEGER,
  ESPACONOME                   INTEGER,
  QTMARGEM                     INTEGER,
  L_NOMETEXTO                  INTEGER,
  L_TEXTOCARIMBO               INTEGER,
  ESPACOCARIMBO                INTEGER,
  ESPACODATA                   INTEGER,
  L_DATACARIMBO                INTEGER,
  FONTE                        VARCHAR(30),
  TAMFONTEREC                  INTEGER,
  REC_REG_LINHA                INTEGER,
  REC_REG_MARGEM               INTEGER,
  REC_REG_LINHAV               INTEGER,
  REC_REG_MARGEMV              INTEGER,
  PRM_IMAGEM                   BLOB SUB_TYPE BINARY
);

-- Audit trail; the program writes only the four aud_ texts
CREATE TABLE cAdaudit (
  aud_registro                 INTEGER GENERATED BY DEFAULT AS IDENTITY NOT NULL,
  aud_data                     TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
  aud_usuario                  VARCHAR(3),
  aud_hora                     VARCHAR(5),
  aud_tipo                     VARCHAR(19),
  aud_acao                     VARCHAR(200),
  PRIMARY KEY (aud_registro)
);
CREATE INDEX idx_cadaudit_aud_data ON cAdaudit (aud_data);

-- Menu forms of each module of the suite
CREATE TABLE cadform (
  frm_descricao                VARCHAR(75),
  frm_form                     VARCHAR(70),
  frm_codigo                   INTEGER NOT NULL,
  frm_modulo                   VARCHAR(4) NOT NULL,
  PRIMARY KEY (frm_modulo, frm_codigo)
);

-- Access rights of users to forms (declared only)
CREATE TABLE cadacesso (
  ac_usuario                   VARCHAR(3),
  ac_modulo                    VARCHAR(4),
  ac_codigo                    INTEGER,
  ac_acesso                    VARCHAR(1)
);
CREATE INDEX idx_cadacesso_ac_usuario ON cadacesso (ac_usuario);

-- Intensive-care records of stays (declared only)
CREATE TABLE cdprtuti (
  ut_registro                  INTEGER,
  ut_pront                     VARCHAR(7),
  ut_data                      DATE,
  ut_hora                      VARCHAR(5),
  ut_usuario                   VARCHAR(3),
  ut_texto                     BLOB SUB_TYPE TEXT
);
CREATE INDEX idx_cdprtuti_ut_pront ON cdprtuti (ut_pront);

-- Report templates of the laboratory module (declared only)
CREATE TABLE cdmodelolaudo (
  md_codigo                    VARCHAR(3) NOT NULL,
  md_nome                      VARCHAR(50),
  md_exame                     VARCHAR(4),
  md_texto                     BLOB SUB_TYPE BINARY,
  PRIMARY KEY (md_codigo)
);

-- Laboratories of materials and medication (declared only)
CREATE TABLE cdlabmatmed (
  lm_codigo                    VARCHAR(10) NOT NULL,
  lm_nome                      VARCHAR(60),
  PRIMARY KEY (lm_codigo)
);

-- Patients
CREATE TABLE cdpac (
  pc_mat                       VARCHAR(6) NOT NULL,
  pc_nome                      VARCHAR(50),
  pc_end                       VARCHAR(50),
  pc_bairro                    VARCHAR(20),
  pc_cidade                    VARCHAR(20),
  pc_uf                        VARCHAR(2),
  pc_cep                       VARCHAR(8),
  pc_ecivil                    VARCHAR(1),
  pc_sexo                      VARCHAR(1),
  pc_nat                       VARCHAR(2),
  pc_cor                       VARCHAR(6),
  pc_prof                      VARCHAR(15),
  pc_fone                      VARCHAR(30),
  pc_loctrab                   VARCHAR(30),
  pc_ident                     VARCHAR(20),
  pc_cpf                       VARCHAR(11),
  pc_dtnas                     DATE,
  pc_resp                      VARCHAR(35),
  pc_pai                       VARCHAR(35),
  pc_mae                       VARCHAR(60),
  pc_email                     VARCHAR(40),
  pc_medpac                    VARCHAR(35),
  pc_medico                    VARCHAR(4),
  pc_conv                      VARCHAR(2),
  pc_matconv                   VARCHAR(30),
  pc_plconv                    VARCHAR(30),
  pc_validconv                 DATE,
  pc_iniciais                  VARCHAR(25),
  pc_cns                       VARCHAR(20),
  pc_conjuge                   VARCHAR(30),
  pc_codbarra                  VARCHAR(20),
  pc_cdcidade                  VARCHAR(10),
  pc_dtcad                     DATE,
  pc_usuario                   VARCHAR(3),
  pc_ultmov                    DATE,
  pc_ccusto                    VARCHAR(2),
  PC_ATIVO                     VARCHAR(1),
  pc_escola                    VARCHAR(1),
  PC_EMPRESACONV               VARCHAR(25),
  pc_celular                   VARCHAR(20),
  pc_ultcon                    DATE,
  pc_ultint                    DATE,
  pc_horacon                   VARCHAR(5),
  pc_horaint                   VARCHAR(5),
  pc_conv2                     VARCHAR(2),
  pc_conv3                     VARCHAR(2),
  pc_matconv2                  VARCHAR(30),
  pc_matconv3                  VARCHAR(30),
  pc_plconv2                   VARCHAR(30),
  pc_plconv3                   VARCHAR(30),
  PC_VALIDCONV2                DATE,
  PC_VALIDCONV3                DATE,
  pc_hfam                      BLOB SUB_TYPE TEXT,
  pc_antecedente               BLOB SUB_TYPE TEXT,
  pc_aparelho                  BLOB SUB_TYPE TEXT,
  pc_cirurgias                 BLOB SUB_TYPE TEXT,
  pc_obspac                    BLOB SUB_TYPE TEXT,
  PRIMARY KEY (pc_mat)
);
CREATE INDEX idx_cdpac_pc_nome ON cdpac (pc_nome);
CREATE INDEX idx_cdpac_pc_dtnas ON cdpac (pc_dtnas);
CREATE INDEX idx_cdpac_pc_iniciais_pc_dtnas ON cdpac (pc_iniciais, pc_dtnas);
CREATE INDEX idx_cdpac_pc_cpf ON cdpac (pc_cpf);
CREATE INDEX idx_cdpac_pc_cns ON cdpac (pc_cns);
CREATE INDEX idx_cdpac_pc_codbarra ON cdpac (pc_codbarra);
CREATE INDEX idx_cdpac_pc_usuario ON cdpac (pc_usuario);

-- Patients of the BRISA unit (same shape as cdpac)
CREATE TABLE cdpacBRISA (
  pc_mat                       VARCHAR(6) NOT NULL,
  pc_nome                      VARCHAR(50),
  pc_end                       VARCHAR(50),
  pc_bairro                    VARCHAR(20),
  pc_cidade                    VARCHAR(20),
  pc_uf                        VARCHAR(2),
  pc_cep                       VARCHAR(8),
  pc_ecivil                    VARCHAR(1),
  pc_sexo                      VARCHAR(1),
  pc_nat                       VARCHAR(2),
  pc_cor                       VARCHAR(6),
  pc_prof                      VARCHAR(15),
  pc_fone                      VARCHAR(30),
  pc_loctrab                   VARCHAR(30),
  pc_ident                     VARCHAR(20),
  pc_cpf                       VARCHAR(11),
  pc_dtnas                     DATE,
  pc_resp                      VARCHAR(35),
  pc_pai                       VARCHAR(35),
  pc_mae                       VARCHAR(60),
  pc_email                     VARCHAR(40),
  pc_medpac                    VARCHAR(35),
  pc_medico                    VARCHAR(4),
  pc_conv                      VARCHAR(2),
  pc_matconv                   VARCHAR(30),
  pc_plconv                    VARCHAR(30),
  pc_validconv                 DATE,
  pc_iniciais                  VARCHAR(25),
  pc_cns                       VARCHAR(20),
  pc_conjuge                   VARCHAR(30),
  pc_codbarra                  VARCHAR(20),
  pc_cdcidade                  VARCHAR(10),
  pc_dtcad                     DATE,
  pc_usuario                   VARCHAR(3),
  pc_ultmov                    DATE,
  pc_ccusto                    VARCHAR(2),
  PC_ATIVO                     VARCHAR(1),
  pc_escola                    VARCHAR(1),
  PC_EMPRESACONV               VARCHAR(25),
  pc_celular                   VARCHAR(20),
  pc_ultcon                    DATE,
  pc_ultint                    DATE,
  pc_horacon                   VARCHAR(5),
  pc_horaint                   VARCHAR(5),
  pc_conv2                     VARCHAR(2),
  pc_conv3                     VARCHAR(2),
  pc_matconv2                  VARCHAR(30),
  pc_matconv3                  VARCHAR(30),
  pc_plconv2                   VARCHAR(30),
  pc_plconv3                   VARCHAR(30),
  PC_VALIDCONV2                DATE,
  PC_VALIDCONV3                DATE,
  pc_hfam                      BLOB SUB_TYPE TEXT,
  pc_antecedente               BLOB SUB_TYPE TEXT,
  pc_aparelho                  BLOB SUB_TYPE TEXT,
  pc_cirurgias                 BLOB SUB_TYPE TEXT,
  pc_obspac                    BLOB SUB_TYPE TEXT,
  PRIMARY KEY (pc_mat)
);
CREATE INDEX idx_cdpacbrisa_pc_nome ON cdpacBRISA (pc_nome);

-- Professionals
CREATE TABLE cdresp (
  rp_codigo                    VARCHAR(4) NOT NULL,
  rp_nome                      VARCHAR(60),
  rp_end                       VARCHAR(35),
  rp_bairro                    VARCHAR(20),
  rp_cidade                    VARCHAR(20),
  rp_cep                       VARCHAR(8),
  rp_uf                        VARCHAR(2),
  rp_fone                      VARCHAR(12),
  rp_crm                       VARCHAR(9),
  rp_cpf                       VARCHAR(14),
  rp_status                    VARCHAR(1),
  rp_espec                     VARCHAR(3),
  rp_perc                      DOUBLE PRECISION,
  rp_percexm                   DOUBLE PRECISION,
  rp_percconsconv              DOUBLE PRECISION,
  rp_obs                       BLOB SUB_TYPE TEXT,
  rp_conta                     VARCHAR(40),
  rp_pai                       VARCHAR(30),
  rp_mae                       VARCHAR(30),
  rp_conjuge                   VARCHAR(30),
  rp_dtnascto                  DATE,
  rp_ecivil                    VARCHAR(1),
  rp_celular                   VARCHAR(20),
  rp_ident                     VARCHAR(20),
  rp_outespec                  VARCHAR(60),
  rp_natural                   VARCHAR(20),
  rp_texto1                    BLOB SUB_TYPE TEXT,
  rp_texto2                    BLOB SUB_TYPE TEXT,
  rp_texto3                    BLOB SUB_TYPE TEXT,
  rp_texto4                    BLOB SUB_TYPE TEXT,
  rp_carimbo                   VARCHAR(250),
  rp_lembrete                  BLOB SUB_TYPE TEXT,
  rp_iss                       VARCHAR(2),
  rp_conselho                  VARCHAR(10),
  rp_cbos                      VARCHAR(10),
  rp_cbos3                     VARCHAR(10),
  rp_assinatura                BLOB SUB_TYPE BINARY,
  rp_inss                      VARCHAR(1),
  rp_inativo                   VARCHAR(1),
  RP_AG_BLOQUEIA               VARCHAR(1),
  RP_AG_SEG                    VARCHAR(1),
  RP_AG_TER                    VARCHAR(1),
  RP_AG_QUA                    VARCHAR(1),
  RP_AG_QUI                    VARCHAR(1),
  RP_AG_SEX                    VARCHAR(1),
  RP_AG_SAB                    VARCHAR(1),
  RP_AG_DOM                    VARCHAR(1),
  RP_AG_SEG_MI                 VARCHAR(5),
  RP_AG_SEG_MF                 VARCHAR(5),
  RP_AG_SEG_TI                 VARCHAR(5),
  RP_AG_SEG_TF                 VARCHAR(5),
  RP_AG_TER_MI                 VARCHAR(5),
  RP_AG_TER_MF                 VARCHAR(5),
  RP_AG_TER_TI                 VARCHAR(5),
  RP_AG_TER_TF                 VARCHAR(5),
  RP_AG_QUA_MI                 VARCHAR(5),
  RP_AG_QUA_MF                 VARCHAR(5),
  RP_AG_QUA_TI                 VARCHAR(5),
  RP_AG_QUA_TF                 VARCHAR(5),
  RP_AG_QUI_MI                 VARCHAR(5),
  RP_AG_QUI_MF                 VARCHAR(5),
  RP_AG_QUI_TI                 VARCHAR(5),
  RP_AG_QUI_TF                 VARCHAR(5),
  RP_AG_SEX_MI                 VARCHAR(5),
  RP_AG_SEX_MF                 VARCHAR(5),
  RP_AG_SEX_TI                 VARCHAR(5),
  RP_AG_SEX_TF                 VARCHAR(5),
  RP_AG_SAB_MI                 VARCHAR(5),
  RP_AG_SAB_MF                 VARCHAR(5),
  RP_AG_SAB_TI                 VARCHAR(5),
  RP_AG_SAB_TF                 VARCHAR(5),
  RP_AG_DOM_MI                 VARCHAR(5),
  RP_AG_DOM_MF                 VARCHAR(5),
  RP_AG_DOM_TI                 VARCHAR(5),
  RP_AG_DOM_TF                 VARCHAR(5),
  RP_AG_CONV                   VARCHAR(85),
  RP_AG_INICIO                 DATE,
  RP_AG_FINAL                  DATE,
  RP_AG_OBS                    BLOB SUB_TYPE TEXT,
  RP_SEGAG                     INTEGER,
  RP_TERAG                     INTEGER,
  RP_QUAAG                     INTEGER,
  RP_QUIAG                     INTEGER,
  RP_SEXAG                     INTEGER,
  RP_SABAG                     INTEGER,
  RP_DOMAG                     INTEGER,
  PRIMARY KEY (rp_codigo)
);
CREATE INDEX idx_cdresp_rp_nome ON cdresp (rp_nome);
CREATE INDEX idx_cdresp_rp_cpf ON cdresp (rp_cpf);

-- Specialties
CREATE TABLE cdespec (
  esp_codigo                   VARCHAR(3) NOT NULL,
  esp_nome                     VARCHAR(60),
  PRIMARY KEY (esp_codigo)
);
CREATE INDEX idx_cdespec_esp_nome ON cdespec (esp_nome);

-- Cities
CREATE TABLE cdcidade (
  cd_codigo                    INTEGER NOT NULL,
  cd_nome                      VARCHAR(60),
  CD_UF                        VARCHAR(2),
  PRIMARY KEY (cd_codigo)
);
CREATE INDEX idx_cdcidade_cd_nome ON cdcidade (cd_nome);

-- Patient photo and pictures
CREATE TABLE cdimagem (
  img_codigo                   INTEGER NOT NULL,
  img_mat                      VARCHAR(6),
  img_data                     DATE,
  img_hora                     VARCHAR(5),
  img_titulo                   VARCHAR(40),
  img_obs                      VARCHAR(400),
  img_imagem                   BLOB SUB_TYPE BINARY,
  img_pront                    VARCHAR(7),
  img_exame                    VARCHAR(3),
  img_consulta                 INTEGER,
  img_tipo                     VARCHAR(1),
  PRIMARY KEY (img_codigo)
);
CREATE INDEX idx_cdimagem_img_mat ON cdimagem (img_mat);

-- Physicians' dated notes (one per physician and day)
CREATE TABLE cdanotacoes (
  an_data                      DATE NOT NULL,
  an_medico                    VARCHAR(4) NOT NULL,
  an_texto                     BLOB SUB_TYPE TEXT,
  PRIMARY KEY (an_medico, an_data)
);

-- Patient-document templates (RTF)
CREATE TABLE CDPRONTDOCMODELO (
  md_registro                  INTEGER NOT NULL,
  md_medico                    VARCHAR(4),
  md_titulo                    VARCHAR(80),
  md_texto                     BLOB SUB_TYPE BINARY,
  PRIMARY KEY (md_registro)
);
CREATE INDEX idx_cdprontdocmodelo_md_medico ON CDPRONTDOCMODELO (md_medico);

-- Patient documents (RTF); the key is numbered by the database
CREATE TABLE cdprontdoc (
  dc_registro                  INTEGER GENERATED BY DEFAULT AS IDENTITY NOT NULL,
  dc_pront                     VARCHAR(7),
  dc_data                      DATE,
  dc_hora                      VARCHAR(5),
  dc_medico                    VARCHAR(4),
  dc_tipo                      VARCHAR(5),
  dc_usuario                   VARCHAR(5),
  dc_texto                     BLOB SUB_TYPE BINARY,
  PRIMARY KEY (dc_registro)
);
CREATE INDEX idx_cdprontdoc_dc_pront ON cdprontdoc (dc_pront);

-- Patient history kept by the external clinical system
CREATE TABLE CDHISTORICOZALTIX (
  XC_PACIENTE                  INTEGER,
  XC_TEXTO                     BLOB SUB_TYPE TEXT
);
CREATE INDEX idx_cdhistoricozaltix_paciente ON CDHISTORICOZALTIX (XC_PACIENTE);

-- Visits: the queue entry and the consultation record
CREATE TABLE cdhistp (
  hp_registro                  INTEGER NOT NULL,
  hp_mat                       VARCHAR(6),
  hp_data                      DATE,
  hp_hora                      VARCHAR(5),
  hp_medico                    VARCHAR(4),
  hp_conv                      VARCHAR(2),
  hp_proced                    VARCHAR(4),
  hp_cr                        VARCHAR(1),
  hp_descricao                 VARCHAR(100),
  hp_status_atend              VARCHAR(1),
  hp_cdatend                   VARCHAR(6),
  hp_ordem                     INTEGER,
  hp_requisicao                VARCHAR(6),
  hp_senha                     VARCHAR(10),
  hp_dtconsulta                DATE,
  hp_valor                     DOUBLE PRECISION,
  hp_usuario                   VARCHAR(3),
  hp_usuario_agendou           VARCHAR(3),
  hp_matconv                   VARCHAR(30),
  hp_plconv                    VARCHAR(30),
  hp_guia                      VARCHAR(15),
  hp_tempo_espera              VARCHAR(5),
  hp_tempo_atend               VARCHAR(5),
  hp_cqp                       BLOB SUB_TYPE TEXT,
  hp_chd                       BLOB SUB_TYPE TEXT,
  hp_cexl                      BLOB SUB_TYPE TEXT,
  hp_cexg                      BLOB SUB_TYPE TEXT,
  hp_cantfam                   BLOB SUB_TYPE TEXT,
  hp_cantpes                   BLOB SUB_TYPE TEXT,
  hp_cexc                      BLOB SUB_TYPE TEXT,
  hp_cdt                       BLOB SUB_TYPE TEXT,
  hp_diag1                     VARCHAR(7),
  hp_procedsus                 VARCHAR(12),
  hp_tipodoenca                VARCHAR(1),
  hp_laboral                   BLOB SUB_TYPE TEXT,
  hp_receita                   BLOB SUB_TYPE TEXT,
  hp_amb_1                     BLOB SUB_TYPE TEXT,
  hp_amb_2                     BLOB SUB_TYPE TEXT,
  hp_amb_3                     BLOB SUB_TYPE TEXT,
  hp_amb_4                     BLOB SUB_TYPE TEXT,
  hp_asotipo                   VARCHAR(1),
  hp_asor1                     VARCHAR(90),
  hp_asor2                     VARCHAR(90),
  hp_asor3                     VARCHAR(90),
  hp_asodt1                    VARCHAR(10),
  hp_asodt2                    VARCHAR(10),
  hp_asodt3                    VARCHAR(10),
  hp_asodt4                    VARCHAR(10),
  hp_asodt5                    VARCHAR(10),
  hp_asopd1                    VARCHAR(200),
  hp_asopd2                    VARCHAR(200),
  hp_asopd3                    VARCHAR(200),
  hp_asopd4                    VARCHAR(200),
  hp_asopd5                    VARCHAR(200),
  hp_asocl                     VARCHAR(1),
  hp_of_historia               VARCHAR(2),
  hp_of_acuidade_so_od         VARCHAR(30),
  hp_of_acuidade_so_oe         VARCHAR(30),
  hp_of_acuidade_co_od         VARCHAR(30),
  hp_of_acuidade_co_oe         VARCHAR(30),
  hp_of_oculos_od              VARCHAR(30),
  hp_of_oculos_oe              VARCHAR(30),
  hp_of_dp                     VARCHAR(30),
  hp_of_autorefracao_od        VARCHAR(30),
  hp_of_autorefracao_oe        VARCHAR(30),
  hp_of_retinoscopia1_od       VARCHAR(30),
  hp_of_retinoscopia2_od       VARCHAR(30),
  hp_of_retinoscopia3_od       VARCHAR(30),
  hp_of_retinoscopia4_od       VARCHAR(30),
  hp_of_retinoscopia1_oe       VARCHAR(30),
  hp_of_retinoscopia2_oe       VARCHAR(30),
  hp_of_retinoscopia3_oe       VARCHAR(30),
  hp_of_retinoscopia4_oe       VARCHAR(30),
  hp_of_refracao_longe_od      VARCHAR(30),
  hp_of_refracao_longe_oe      VARCHAR(30),
  hp_of_refracao_perto_od      VARCHAR(30),
  hp_of_refracao_perto_oe      VARCHAR(30),
  hp_of_tonometria_ar_od       VARCHAR(30),
  hp_of_tonometria_ar_oe       VARCHAR(30),
  hp_of_tonometria_apl_od      VARCHAR(30),
  hp_of_tonometria_apl_oe      VARCHAR(30),
  hp_of_receita_oculos_od      VARCHAR(30),
  hp_of_receita_oculos_oe      VARCHAR(30),
  hp_rec_oculos_odcil          VARCHAR(30),
  hp_rec_oculos_oecil          VARCHAR(30),
  hp_rec_oculos_odeixo         VARCHAR(30),
  hp_rec_oculos_oeeixo         VARCHAR(30),
  hp_of_visao_cc_od            VARCHAR(30),
  hp_of_visao_cc_oe            VARCHAR(30),
  hp_of_visao_sc_od            VARCHAR(30),
  hp_of_visao_sc_oe            VARCHAR(30),
  hp_of_hora_tonometria_ar     VARCHAR(5),
  hp_of_hora_tonometria_apl    VARCHAR(5),
  hp_of_tonometria_obs         VARCHAR(150),
  hp_of_diagnostico            VARCHAR(150),
  hp_of_medicacao              VARCHAR(150),
  hp_of_ioxbio                 VARCHAR(255),
  hp_of_oftalmoscopia_d_od     VARCHAR(130),
  hp_of_oftalmoscopia_d_oe     VARCHAR(130),
  hp_of_oftalmoscopia_i_od     VARCHAR(130),
  hp_of_oftalmoscopia_i_oe     VARCHAR(130),
  hp_of_anamnese               BLOB SUB_TYPE TEXT,
  hp_rec_oculos_adicao         VARCHAR(50),
  hp_of_encaminhamento_bv      VARCHAR(1),
  hp_of_encaminhamento_ca      VARCHAR(1),
  hp_of_encaminhamento_co      VARCHAR(1),
  hp_of_encaminhamento_es      VARCHAR(1),
  hp_of_encaminhamento_gl      VARCHAR(1),
  hp_of_encaminhamento_lc      VARCHAR(1),
  hp_of_encaminhamento_ne      VARCHAR(1),
  hp_of_encaminhamento_po      VARCHAR(1),
  hp_of_encaminhamento_rv      VARCHAR(1),
  hp_of_encaminhamento_uv      VARCHAR(1),
  hp_of_encaminhamento_ur      VARCHAR(1),
  hp_of_encaminhamento_mod     VARCHAR(1),
  hp_of_hma                    VARCHAR(500),
  hp_of_hp                     VARCHAR(200),
  HP_OF_DESENV_MENTAL          VARCHAR(200),
  hp_of_preferencia            VARCHAR(200),
  hp_of_oculos                 VARCHAR(100),
  hp_of_oclusao                VARCHAR(100),
  hp_of_exercicio              VARCHAR(100),
  hp_of_operacao               VARCHAR(100),
  hp_of_gravidez               VARCHAR(100),
  hp_of_parto                  VARCHAR(100),
  hp_of_hereditario            VARCHAR(100),
  hp_of_exame_compl            BLOB SUB_TYPE TEXT,
  PRIMARY KEY (hp_registro)
);
CREATE INDEX idx_cdhistp_hp_medico_hp_data ON cdhistp (hp_medico, hp_data);
CREATE INDEX idx_cdhistp_hp_mat_hp_data ON cdhistp (hp_mat, hp_data);
CREATE INDEX idx_cdhistp_hp_data ON cdhistp (hp_data);
CREATE INDEX idx_cdhistp_hp_requisicao ON cdhistp (hp_requisicao);
CREATE INDEX idx_cdhistp_hp_cdatend ON cdhistp (hp_cdatend);

-- Visits of the BRISA unit (same shape as cdhistp)
CREATE TABLE cdhistpbrisa (
  hp_registro                  INTEGER NOT NULL,
  hp_mat                       VARCHAR(6),
  hp_data                      DATE,
  hp_hora                      VARCHAR(5),
  hp_medico                    VARCHAR(4),
  hp_conv                      VARCHAR(2),
  hp_proced                    VARCHAR(4),
  hp_cr                        VARCHAR(1),
  hp_descricao                 VARCHAR(100),
  hp_status_atend              VARCHAR(1),
  hp_cdatend                   VARCHAR(6),
  hp_ordem                     INTEGER,
  hp_requisicao                VARCHAR(6),
  hp_senha                     VARCHAR(10),
  hp_dtconsulta                DATE,
  hp_valor                     DOUBLE PRECISION,
  hp_usuario                   VARCHAR(3),
  hp_usuario_agendou           VARCHAR(3),
  hp_matconv                   VARCHAR(30),
  hp_plconv                    VARCHAR(30),
  hp_guia                      VARCHAR(15),
  hp_tempo_espera              VARCHAR(5),
  hp_tempo_atend               VARCHAR(5),
  hp_cqp                       BLOB SUB_TYPE TEXT,
  hp_chd                       BLOB SUB_TYPE TEXT,
  hp_cexl                      BLOB SUB_TYPE TEXT,
  hp_cexg                      BLOB SUB_TYPE TEXT,
  hp_cantfam                   BLOB SUB_TYPE TEXT,
  hp_cantpes                   BLOB SUB_TYPE TEXT,
  hp_cexc                      BLOB SUB_TYPE TEXT,
  hp_cdt                       BLOB SUB_TYPE TEXT,
  hp_diag1                     VARCHAR(7),
  hp_procedsus                 VARCHAR(12),
  hp_tipodoenca                VARCHAR(1),
  hp_laboral                   BLOB SUB_TYPE TEXT,
  hp_receita                   BLOB SUB_TYPE TEXT,
  hp_amb_1                     BLOB SUB_TYPE TEXT,
  hp_amb_2                     BLOB SUB_TYPE TEXT,
  hp_amb_3                     BLOB SUB_TYPE TEXT,
  hp_amb_4                     BLOB SUB_TYPE TEXT,
  hp_asotipo                   VARCHAR(1),
  hp_asor1                     VARCHAR(90),
  hp_asor2                     VARCHAR(90),
  hp_asor3                     VARCHAR(90),
  hp_asodt1                    VARCHAR(10),
  hp_asodt2                    VARCHAR(10),
  hp_asodt3                    VARCHAR(10),
  hp_asodt4                    VARCHAR(10),
  hp_asodt5                    VARCHAR(10),
  hp_asopd1                    VARCHAR(200),
  hp_asopd2                    VARCHAR(200),
  hp_asopd3                    VARCHAR(200),
  hp_asopd4                    VARCHAR(200),
  hp_asopd5                    VARCHAR(200),
  hp_asocl                     VARCHAR(1),
  hp_of_historia               VARCHAR(2),
  hp_of_acuidade_so_od         VARCHAR(30),
  hp_of_acuidade_so_oe         VARCHAR(30),
  hp_of_acuidade_co_od         VARCHAR(30),
  hp_of_acuidade_co_oe         VARCHAR(30),
  hp_of_oculos_od              VARCHAR(30),
  hp_of_oculos_oe              VARCHAR(30),
  hp_of_dp                     VARCHAR(30),
  hp_of_autorefracao_od        VARCHAR(30),
  hp_of_autorefracao_oe        VARCHAR(30),
  hp_of_retinoscopia1_od       VARCHAR(30),
  hp_of_retinoscopia2_od       VARCHAR(30),
  hp_of_retinoscopia3_od       VARCHAR(30),
  hp_of_retinoscopia4_od       VARCHAR(30),
  hp_of_retinoscopia1_oe       VARCHAR(30),
  hp_of_retinoscopia2_oe       VARCHAR(30),
  hp_of_retinoscopia3_oe       VARCHAR(30),
  hp_of_retinoscopia4_oe       VARCHAR(30),
  hp_of_refracao_longe_od      VARCHAR(30),
  hp_of_refracao_longe_oe      VARCHAR(30),
  hp_of_refracao_perto_od      VARCHAR(30),
  hp_of_refracao_perto_oe      VARCHAR(30),
  hp_of_tonometria_ar_od       VARCHAR(30),
  hp_of_tonometria_ar_oe       VARCHAR(30),
  hp_of_tonometria_apl_od      VARCHAR(30),
  hp_of_tonometria_apl_oe      VARCHAR(30),
  hp_of_receita_oculos_od      VARCHAR(30),
  hp_of_receita_oculos_oe      VARCHAR(30),
  hp_rec_oculos_odcil          VARCHAR(30),
  hp_rec_oculos_oecil          VARCHAR(30),
  hp_rec_oculos_odeixo         VARCHAR(30),
  hp_rec_oculos_oeeixo         VARCHAR(30),
  hp_of_visao_cc_od            VARCHAR(30),
  hp_of_visao_cc_oe            VARCHAR(30),
  hp_of_visao_sc_od            VARCHAR(30),
  hp_of_visao_sc_oe            VARCHAR(30),
  hp_of_hora_tonometria_ar     VARCHAR(5),
  hp_of_hora_tonometria_apl    VARCHAR(5),
  hp_of_tonometria_obs         VARCHAR(150),
  hp_of_diagnostico            VARCHAR(150),
  hp_of_medicacao              VARCHAR(150),
  hp_of_ioxbio                 VARCHAR(255),
  hp_of_oftalmoscopia_d_od     VARCHAR(130),
  hp_of_oftalmoscopia_d_oe     VARCHAR(130),
  hp_of_oftalmoscopia_i_od     VARCHAR(130),
  hp_of_oftalmoscopia_i_oe     VARCHAR(130),
  hp_of_anamnese               BLOB SUB_TYPE TEXT,
  hp_rec_oculos_adicao         VARCHAR(50),
  hp_of_encaminhamento_bv      VARCHAR(1),
  hp_of_encaminhamento_ca      VARCHAR(1),
  hp_of_encaminhamento_co      VARCHAR(1),
  hp_of_encaminhamento_es      VARCHAR(1),
  hp_of_encaminhamento_gl      VARCHAR(1),
  hp_of_encaminhamento_lc      VARCHAR(1),
  hp_of_encaminhamento_ne      VARCHAR(1),
  hp_of_encaminhamento_po      VARCHAR(1),
  hp_of_encaminhamento_rv      VARCHAR(1),
  hp_of_encaminhamento_uv      VARCHAR(1),
  hp_of_encaminhamento_ur      VARCHAR(1),
  hp_of_encaminhamento_mod     VARCHAR(1),
  hp_of_hma                    VARCHAR(500),
  hp_of_hp                     VARCHAR(200),
  HP_OF_DESENV_MENTAL          VARCHAR(200),
  hp_of_preferencia            VARCHAR(200),
  hp_of_oculos                 VARCHAR(100),
  hp_of_oclusao                VARCHAR(100),
  hp_of_exercicio              VARCHAR(100),
  hp_of_operacao               VARCHAR(100),
  hp_of_gravidez               VARCHAR(100),
  hp_of_parto                  VARCHAR(100),
  hp_of_hereditario            VARCHAR(100),
  hp_of_exame_compl            BLOB SUB_TYPE TEXT,
  PRIMARY KEY (hp_registro)
);
CREATE INDEX idx_cdhistpbrisa_hp_mat_hp_data ON cdhistpbrisa (hp_mat, hp_data);

-- Billable consultation and exam lines (mex_registro = hp_registro of the visit)
CREATE TABLE cdmvmex (
  mex_registro                 INTEGER NOT NULL,
  mex_mat                      VARCHAR(6),
  mex_medico                   VARCHAR(4),
  mex_conv                     VARCHAR(2),
  mex_exame                    VARCHAR(4),
  mex_data                     DATE,
  mex_hora                     VARCHAR(5),
  mex_cr                       VARCHAR(1),
  mex_valor                    DOUBLE PRECISION,
  mex_vloriginal               DOUBLE PRECISION,
  mex_valorpago                DOUBLE PRECISION,
  mex_qtde                     DOUBLE PRECISION,
  mex_partemedica              DOUBLE PRECISION,
  mex_percmedica               DOUBLE PRECISION,
  mex_guia                     VARCHAR(15),
  mex_glosado                  VARCHAR(1),
  mex_matconv                  VARCHAR(30),
  mex_plconv                   VARCHAR(30),
  mex_usuario                  VARCHAR(4),
  mex_consurgencia             VARCHAR(1),
  mex_ccusto                   VARCHAR(2),
  mex_setor                    VARCHAR(3),
  mex_senha                    VARCHAR(10),
  mex_cns                      VARCHAR(15),
  mex_tissreg                  VARCHAR(20),
  mex_validcart                DATE,
  mex_tiss_tpconsulta          VARCHAR(1),
  mex_tiss_indacidente         VARCHAR(1),
  mex_tiss_tpdoenca            VARCHAR(1),
  mex_tiss_tpsaida             VARCHAR(1),
  mex_tiss_tempodoencaunid     VARCHAR(1),
  mex_tiss_tempodoenca         VARCHAR(2),
  mex_tiss_tecnica             VARCHAR(2),
  mex_tiss_viacesso            VARCHAR(2),
  mex_contato                  INTEGER,
  mex_parceria                 INTEGER,
  mex_vlcontato                DOUBLE PRECISION,
  mex_vlparceria               DOUBLE PRECISION,
  mex_medicolaudo              VARCHAR(4),
  mex_cdatend                  VARCHAR(6),
  mex_requisicao               VARCHAR(6),
  mex_dtentrega                DATE,
  mex_hrentrega                VARCHAR(5),
  mex_realizado                VARCHAR(1),
  mex_impresso                 VARCHAR(1),
  mex_faltamaterial            VARCHAR(1),
  mex_datalaudo                DATE,
  mex_pront                    VARCHAR(7),
  mex_cobconv                  VARCHAR(1),
  mex_postocoleta              VARCHAR(3),
  mex_diagcid                  VARCHAR(7),
  mex_remessa                  VARCHAR(12),
  mex_caixa                    VARCHAR(6),
  mex_caixausuario             VARCHAR(3),
  mex_baixausuario             VARCHAR(3),
  mex_usuentrega               VARCHAR(3),
  mex_dtbaixa                  DATE,
  PRIMARY KEY (mex_registro)
);
CREATE INDEX idx_cdmvmex_mex_mat_mex_data ON cdmvmex (mex_mat, mex_data);
CREATE INDEX idx_cdmvmex_mex_data ON cdmvmex (mex_data);
CREATE INDEX idx_cdmvmex_mex_medico_mex_data ON cdmvmex (mex_medico, mex_data);
CREATE INDEX idx_cdmvmex_mex_conv_mex_data ON cdmvmex (mex_conv, mex_data);
CREATE INDEX idx_cdmvmex_mex_requisicao ON cdmvmex (mex_requisicao);
CREATE INDEX idx_cdmvmex_mex_cdatend ON cdmvmex (mex_cdatend);
CREATE INDEX idx_cdmvmex_mex_pront ON cdmvmex (mex_pront);

-- Ambulatory and urgency accounts
CREATE TABLE cdcontapc (
  ctpc_cdatend                 VARCHAR(6) NOT NULL,
  ctpc_mat                     VARCHAR(6),
  ctpc_data                    DATE,
  ctpc_hora                    VARCHAR(5),
  ctpc_conv                    VARCHAR(2),
  ctpc_guia                    VARCHAR(15),
  ctpc_plconv                  VARCHAR(30),
  ctpc_usuario                 VARCHAR(3),
  ctpc_proced                  VARCHAR(4),
  ctpc_ccusto                  VARCHAR(2),
  ctpc_medico                  VARCHAR(4),
  ctpc_dtcad                   DATE,
  ctpc_temlaudo                VARCHAR(1),
  ctpc_matconv                 VARCHAR(30),
  ctpc_vltxsv                  DOUBLE PRECISION,
  ctpc_vlmedicacao             DOUBLE PRECISION,
  ctpc_vlpago                  DOUBLE PRECISION,
  ctpc_vloriginal              DOUBLE PRECISION,
  ctpc_vlconsulta              DOUBLE PRECISION,
  ctpc_vlexame                 DOUBLE PRECISION,
  ctpc_vlmedico                DOUBLE PRECISION,
  ctpc_vlmedicoperc            DOUBLE PRECISION,
  ctpc_segurado                VARCHAR(30),
  ctpc_dtvalidconv             DATE,
  ctpc_setor                   VARCHAR(3),
  ctpc_senha                   VARCHAR(10),
  ctpc_tissreg                 VARCHAR(20),
  ctpc_tiss_tpatend            VARCHAR(2),
  ctpc_CID                     VARCHAR(7),
  ctpc_tiss_indacidente        VARCHAR(1),
  ctpc_tiss_tiposaida          VARCHAR(1),
  ctpc_tiss_tipodoenca         VARCHAR(1),
  ctpc_tiss_carater            VARCHAR(1),
  ctpc_remessa                 VARCHAR(7),
  ctpc_dtremessa               DATE,
  ctpc_docto                   VARCHAR(7),
  ctpc_diag                    VARCHAR(5),
  ctpc_procedsus               VARCHAR(12),
  ctpc_cqp                     BLOB SUB_TYPE TEXT,
  ctpc_chd                     BLOB SUB_TYPE TEXT,
  ctpc_dtpago                  DATE,
  ctpc_caixa                   VARCHAR(6),
  ctpc_caixausuario            VARCHAR(3),
  ctpc_obs                     VARCHAR(200),
  PRIMARY KEY (ctpc_cdatend)
);
CREATE INDEX idx_cdcontapc_ctpc_mat ON cdcontapc (ctpc_mat);
CREATE INDEX idx_cdcontapc_ctpc_data ON cdcontapc (ctpc_data);
CREATE INDEX idx_cdcontapc_conv_data ON cdcontapc (ctpc_conv, ctpc_data);

-- Fee and service lines of stays and accounts
CREATE TABLE cdmvfinc (
  MV_PRONT                     VARCHAR(7),
  MV_CDATEND                   VARCHAR(6),
  MV_MAT                       VARCHAR(6),
  MV_SERV                      VARCHAR(4),
  MV_CONV                      VARCHAR(2),
  MV_DATA                      DATE,
  MV_DOCTO                     VARCHAR(10),
  MV_QTDE                      DOUBLE PRECISION,
  MV_VALOR                     DOUBLE PRECISION,
  MV_VLORIGINAL                DOUBLE PRECISION,
  MV_VALORPAGO                 DOUBLE PRECISION,
  MV_MEDICO                    VARCHAR(4),
  MV_PROCED                    VARCHAR(4),
  MV_COBCONV                   VARCHAR(1),
  MV_GUIA                      VARCHAR(15),
  MV_DTREMESSA                 DATE,
  MV_DTPAGTO                   DATE,
  MV_NFISCAL                   VARCHAR(7),
  MV_REMESSA                   VARCHAR(7),
  MV_GLOSADO                   VARCHAR(1),
  MV_USUARIO                   VARCHAR(3),
  mv_ccusto                    VARCHAR(2),
  mv_medicocredenciado         VARCHAR(1)
);
CREATE INDEX idx_cdmvfinc_mv_pront ON cdmvfinc (MV_PRONT);
CREATE INDEX idx_cdmvfinc_mv_cdatend ON cdmvfinc (MV_CDATEND);
CREATE INDEX idx_cdmvfinc_mv_mat ON cdmvfinc (MV_MAT);

-- Issued prescriptions, exam requests and certificates
CREATE TABLE cdreceitaexame (
  rc_mat                       VARCHAR(6),
  rc_medico                    VARCHAR(4),
  rc_data                      TIMESTAMP,
  rc_hora                      VARCHAR(5),
  rc_texto                     BLOB SUB_TYPE TEXT,
  rc_tipo                      VARCHAR(1),
  rc_usuario                   VARCHAR(3)
);
CREATE INDEX idx_cdreceitaexame_pac ON cdreceitaexame (rc_mat, rc_medico, rc_data);

-- Pre-consultation texts
CREATE TABLE cdpreconsulta (
  pre_mat                      VARCHAR(6),
  pre_data                     DATE,
  pre_medico                   VARCHAR(4),
  pre_usuario                  VARCHAR(3),
  pre_texto                    BLOB SUB_TYPE TEXT
);
CREATE INDEX idx_cdpreconsulta_medico_data ON cdpreconsulta (pre_medico, pre_data);
CREATE UNIQUE INDEX uq_cdpreconsulta_mat_data_med ON cdpreconsulta (pre_mat, pre_data, pre_medico);

-- Booking limits per physician and day
CREATE TABLE cdagendamedicolimite (
  aglm_medico                  VARCHAR(4) NOT NULL,
  aglm_data                    DATE NOT NULL,
  aglm_qtde                    INTEGER,
  aglm_usuario                 VARCHAR(3),
  PRIMARY KEY (aglm_medico, aglm_data)
);

-- Physicians' agenda notes
CREATE TABLE cdagendamedica (
  agmd_medico                  VARCHAR(4),
  agmd_data                    DATE,
  agmd_usuario                 VARCHAR(3),
  agmd_texto                   BLOB SUB_TYPE TEXT,
  agmd_hora                    VARCHAR(5)
);
CREATE INDEX idx_cdagendamedica_medico_data ON cdagendamedica (agmd_medico, agmd_data);

-- Personal appointments
CREATE TABLE cdagendacomp (
  AGCP_MEDICO                  VARCHAR(4),
  AGCP_DATA                    DATE,
  AGCP_HORA                    VARCHAR(5),
  AGCP_TEXTO                   BLOB SUB_TYPE TEXT,
  AGCP_AVISAR                  VARCHAR(1)
);
CREATE INDEX idx_cdagendacomp_medico_data ON cdagendacomp (AGCP_MEDICO, AGCP_DATA);

-- Phone book
CREATE TABLE cdagendatelef (
  agtl_codigo                  INTEGER NOT NULL,
  agtl_nome                    VARCHAR(40),
  agtl_end                     VARCHAR(50),
  agtl_bairro                  VARCHAR(20),
  agtl_cidade                  VARCHAR(20),
  agtl_contato                 VARCHAR(20),
  agtl_cep                     VARCHAR(8),
  agtl_uf                      VARCHAR(2),
  agtl_trab                    VARCHAR(30),
  agtl_fone                    VARCHAR(15),
  agtl_fone1                   VARCHAR(15),
  agtl_fax                     VARCHAR(15),
  agtl_email                   VARCHAR(50),
  agtl_obs                     VARCHAR(30),
  agtl_dtnasc                  VARCHAR(5),
  agtl_dtcad                   DATE,
  agtl_medico                  VARCHAR(4),
  PRIMARY KEY (agtl_codigo)
);
CREATE INDEX idx_cdagendatelef_agtl_nome ON cdagendatelef (agtl_nome);

-- Support tickets; key, date and status come from the database
CREATE TABLE cdchamadotec (
  CT_REGISTRO                  INTEGER GENERATED BY DEFAULT AS IDENTITY NOT NULL,
  ct_usuario                   VARCHAR(5),
  ct_dtcad                     TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
  ct_tipo                      INTEGER,
  ct_titulo                    VARCHAR(90),
  ct_prioridade                VARCHAR(12),
  ct_desc                      BLOB SUB_TYPE TEXT,
  ct_setor                     VARCHAR(3),
  ct_status                    VARCHAR(1) DEFAULT 'P',
  CT_TECNICO                   VARCHAR(5),
  CT_DATA                      TIMESTAMP,
  CT_SOLUCAO                   BLOB SUB_TYPE TEXT,
  PRIMARY KEY (CT_REGISTRO)
);
CREATE INDEX idx_cdchamadotec_ct_usuario ON cdchamadotec (ct_usuario);

-- Support ticket problem types
CREATE TABLE cdchamadotipo (
  tp_registro                  INTEGER NOT NULL,
  tp_nome                      VARCHAR(50),
  PRIMARY KEY (tp_registro)
);

-- Shared sheets (one row, RTF documents)
CREATE TABLE cdplanilha (
  dc_consultorio               BLOB SUB_TYPE BINARY,
  dc_particular                BLOB SUB_TYPE BINARY
);

-- Prescription and exam-request templates
CREATE TABLE cdreceita (
  rc_codigo                    VARCHAR(4) NOT NULL,
  rc_nome                      VARCHAR(40),
  rc_titulo                    VARCHAR(90),
  rc_texto                     BLOB SUB_TYPE TEXT,
  rc_tipo                      VARCHAR(1),
  rc_dtcad                     DATE,
  rc_usuario                   VARCHAR(3),
  PRIMARY KEY (rc_codigo)
);
CREATE INDEX idx_cdreceita_rc_nome ON cdreceita (rc_nome);

-- Medications of the prescription registry
CREATE TABLE cdmedrec (
  mdrc_codigo                  VARCHAR(4) NOT NULL,
  mdrc_nome                    VARCHAR(50),
  mdrc_grupo                   VARCHAR(50),
  mdrc_quimico                 VARCHAR(50),
  mdrc_contra                  VARCHAR(50),
  mdrc_efeitos                 VARCHAR(50),
  mdrc_viauso                  VARCHAR(50),
  mdrc_laborat                 VARCHAR(50),
  mdrc_bulario                 VARCHAR(200),
  mdrc_posologia               VARCHAR(150),
  Mdrc_historico               VARCHAR(150),
  PRIMARY KEY (mdrc_codigo)
);
CREATE INDEX idx_cdmedrec_mdrc_nome ON cdmedrec (mdrc_nome);

-- Prenatal card: gestations and their consultations
CREATE TABLE cdprenatal (
  p_registro                   INTEGER NOT NULL,
  p_gestacao                   INTEGER,
  p_mat                        VARCHAR(6),
  p_ciclo                      VARCHAR(5),
  p_alt                        VARCHAR(5),
  p_sangue                     VARCHAR(5),
  p_ig                         VARCHAR(5),
  p_sem1                       VARCHAR(5),
  p_igeco1                     VARCHAR(5),
  p_sem2                       VARCHAR(5),
  p_igeco2                     VARCHAR(5),
  p_sem3                       VARCHAR(5),
  p_dum                        VARCHAR(10),
  p_dpp                        VARCHAR(10),
  p_dppeco                     VARCHAR(10),
  p_dteco                      VARCHAR(10),
  p_parto                      VARCHAR(10),
  p_tipo                       VARCHAR(20),
  p_rg                         VARCHAR(10),
  p_rn                         VARCHAR(30),
  p_sexo                       VARCHAR(1),
  p_c_dt                       DATE,
  p_c_ig                       VARCHAR(5),
  p_c_peso                     VARCHAR(5),
  p_c_au                       VARCHAR(5),
  p_c_bcp                      VARCHAR(5),
  p_c_mf                       VARCHAR(5),
  p_c_ca                       VARCHAR(5),
  p_c_toque                    VARCHAR(5),
  p_c_pressao                  VARCHAR(10),
  p_c_edema                    VARCHAR(2),
  p_c_obs                      VARCHAR(30),
  PRIMARY KEY (p_registro)
);
CREATE INDEX idx_cdprenatal_p_mat_p_gestacao ON cdprenatal (p_mat, p_gestacao);

-- Copies of printed insurer guides
CREATE TABLE cdhistoricoguia (
  ht_mat                       VARCHAR(6),
  ht_tipo                      VARCHAR(30),
  ht_data                      DATE,
  ht_hora                      VARCHAR(5),
  ht_usuario                   VARCHAR(3),
  ht_texto                     BLOB SUB_TYPE TEXT,
  ht_medico                    VARCHAR(4),
  ht_dtcad                     TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX idx_cdhistoricoguia_mat_dtcad ON cdhistoricoguia (ht_mat, ht_dtcad);

-- Exam catalogue of the usual-exams lookup
CREATE TABLE cdexamemedico (
  ex_registro                  INTEGER,
  ex_nome                      VARCHAR(80),
  ex_medico                    VARCHAR(4),
  ex_classif                   VARCHAR(20)
);
CREATE INDEX idx_cdexamemedico_ex_medico ON cdexamemedico (ex_medico);
CREATE INDEX idx_cdexamemedico_ex_nome ON cdexamemedico (ex_nome);

-- A physician's own exam list
CREATE TABLE cdrespanexo (
  rp_codigo                    VARCHAR(4) NOT NULL,
  rp_exames                    BLOB SUB_TYPE TEXT,
  PRIMARY KEY (rp_codigo)
);

-- PDF models of the digitally signed prescription
CREATE TABLE cdreceitapdf (
  pdf_medico                   VARCHAR(4) NOT NULL,
  pdf_tipo                     VARCHAR(2) NOT NULL,
  pdf_arquivo                  BLOB SUB_TYPE BINARY,
  PRIMARY KEY (pdf_medico, pdf_tipo)
);

-- Captured-image record, header row (report text and image list)
CREATE TABLE cdimagemvideo (
  img_mat                      VARCHAR(6),
  img_data                     DATE,
  img_exame                    VARCHAR(4),
  img_hora                     VARCHAR(5),
  img_medico                   VARCHAR(4),
  img_requisicao               VARCHAR(6),
  img_imagem1                  BLOB SUB_TYPE BINARY,
  img_imagem2                  BLOB SUB_TYPE BINARY,
  img_imagem3                  BLOB SUB_TYPE BINARY,
  img_imagem4                  BLOB SUB_TYPE BINARY,
  img_imagem5                  BLOB SUB_TYPE BINARY,
  img_imagem6                  BLOB SUB_TYPE BINARY,
  img_imagem7                  BLOB SUB_TYPE BINARY,
  img_imagem8                  BLOB SUB_TYPE BINARY,
  img_imagem9                  BLOB SUB_TYPE BINARY,
  img_imagem10                 BLOB SUB_TYPE BINARY,
  img_imagem11                 BLOB SUB_TYPE BINARY,
  img_imagem12                 BLOB SUB_TYPE BINARY,
  img_usuario                  VARCHAR(3),
  IMG_DTCAD                    TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
  img_imagem13                 BLOB SUB_TYPE BINARY,
  img_imagem14                 BLOB SUB_TYPE BINARY,
  img_imagem15                 BLOB SUB_TYPE BINARY,
  img_imagem16                 BLOB SUB_TYPE BINARY,
  img_imagem17                 BLOB SUB_TYPE BINARY,
  img_imagem18                 BLOB SUB_TYPE BINARY,
  img_imagem19                 BLOB SUB_TYPE BINARY,
  img_imagem20                 BLOB SUB_TYPE BINARY,
  img_texto                    BLOB SUB_TYPE BINARY,
  img_laudo                    VARCHAR(100),
  img_pront                    VARCHAR(7)
);
CREATE UNIQUE INDEX idx_cdimagemvideo_req_exame ON cdimagemvideo (img_requisicao, img_exame);
CREATE INDEX idx_cdimagemvideo_img_mat ON cdimagemvideo (img_mat);
CREATE INDEX idx_cdimagemvideo_img_data ON cdimagemvideo (img_data);

-- Image-report templates (RTF)
CREATE TABLE cdmodelovideo (
  md_codigo                    VARCHAR(3) NOT NULL,
  md_nome                      VARCHAR(50),
  md_exame                     VARCHAR(4),
  md_tem                       VARCHAR(1),
  md_texto                     BLOB SUB_TYPE BINARY,
  PRIMARY KEY (md_codigo)
);
CREATE INDEX idx_cdmodelovideo_md_nome ON cdmodelovideo (md_nome);

-- Exam result rows
CREATE TABLE cdlaudos (
  ld_requisicao                VARCHAR(6) NOT NULL,
  ld_exame                     VARCHAR(4) NOT NULL,
  ld_itemexame                 VARCHAR(3) NOT NULL,
  ld_usuario                   VARCHAR(3),
  ld_data                      DATE,
  ld_hora                      VARCHAR(5),
  ld_texto                     BLOB SUB_TYPE TEXT,
  ld_medico                    VARCHAR(4),
  LD_RESULTADO                 VARCHAR(50),
  PRIMARY KEY (ld_requisicao, ld_exame, ld_itemexame)
);

-- Items of a laboratory exam
CREATE TABLE cditemexame (
  itex_exame                   VARCHAR(4),
  itex_item                    VARCHAR(3),
  ITEX_TIPORESULTADO           VARCHAR(2),
  ITEX_NOME                    VARCHAR(50),
  ITEX_UNIDADE                 VARCHAR(10),
  ITEX_TAMANHO                 VARCHAR(2),
  ITEX_SALTOS                  VARCHAR(2),
  ITEX_VALNORMALI              DOUBLE PRECISION,
  ITEX_VALNORMALF              DOUBLE PRECISION,
  ITEX_TEXTOREF                BLOB SUB_TYPE TEXT
);
CREATE INDEX idx_cditemexame_exame_item ON cditemexame (itex_exame, itex_item);

-- Ultrasound results
CREATE TABLE CDULTRA (
  us_requisicao                VARCHAR(6),
  us_exame                     VARCHAR(4),
  US_MEDICO                    VARCHAR(4),
  US_RESULTADO                 BLOB SUB_TYPE TEXT
);
CREATE INDEX idx_cdultra_requisicao_exame ON CDULTRA (us_requisicao, us_exame);

-- Physicians' production percentages
CREATE TABLE cdpercprodmedico (
  pdmd_codigo                  INTEGER,
  pdmd_medico                  VARCHAR(4),
  pdmd_tcp                     VARCHAR(1),
  pdmd_classif                 VARCHAR(15),
  pdmd_perc                    DOUBLE PRECISION,
  pdmd_status                  VARCHAR(1)
);
CREATE INDEX idx_cdpercprodmedico_codigo ON cdpercprodmedico (pdmd_codigo);
CREATE INDEX idx_cdpercprodmedico_medico ON cdpercprodmedico (pdmd_medico);

-- Documents attached to requisitions for web publication
CREATE TABLE cddoctoweb (
  dc_registro                  INTEGER GENERATED BY DEFAULT AS IDENTITY NOT NULL,
  dc_requisicao                VARCHAR(6),
  dc_tipo                      VARCHAR(2),
  DC_ARQUIVO                   VARCHAR(90),
  DC_OBS                       VARCHAR(200),
  dc_enviado                   VARCHAR(1),
  dc_exame                     VARCHAR(4),
  dc_usuario                   VARCHAR(10),
  DC_WEBUSUARIO                VARCHAR(10),
  DC_WEBDTENVIO                TIMESTAMP,
  PRIMARY KEY (dc_registro)
);
CREATE INDEX idx_cddoctoweb_dc_requisicao ON cddoctoweb (dc_requisicao);

-- Hospital stays (patient columns copied from cdpac at admission)
CREATE TABLE cdprt (
  pc_pront                     VARCHAR(7) NOT NULL,
  pc_mat                       VARCHAR(6),
  pc_nome                      VARCHAR(50),
  pc_end                       VARCHAR(50),
  pc_bairro                    VARCHAR(20),
  pc_cidade                    VARCHAR(20),
  pc_uf                        VARCHAR(2),
  pc_cep                       VARCHAR(8),
  pc_sexo                      VARCHAR(1),
  pc_ecivil                    VARCHAR(1),
  pc_nat                       VARCHAR(2),
  pc_cor                       VARCHAR(6),
  pc_prof                      VARCHAR(15),
  pc_loctrab                   VARCHAR(30),
  pc_fone                      VARCHAR(30),
  pc_ident                     VARCHAR(20),
  pc_cpf                       VARCHAR(11),
  pc_email                     VARCHAR(40),
  pc_dtnas                     DATE,
  pc_resp                      VARCHAR(35),
  pc_pai                       VARCHAR(35),
  pc_mae                       VARCHAR(60),
  pc_medpac                    VARCHAR(35),
  pc_escola                    VARCHAR(1),
  pc_medico                    VARCHAR(4),
  pc_conv                      VARCHAR(2),
  pc_matconv                   VARCHAR(30),
  pc_plconv                    VARCHAR(30),
  pc_dtvalidconv               DATE,
  pc_segurad                   VARCHAR(35),
  pc_condpc                    VARCHAR(1),
  pc_guia                      VARCHAR(15),
  pc_autorizacao               VARCHAR(10),
  pc_dtadm                     DATE,
  pc_hradm                     VARCHAR(5),
  pc_dtcad                     DATE,
  pc_usuario                   VARCHAR(3),
  pc_ccusto                    VARCHAR(2),
  pc_acomod                    VARCHAR(3),
  pc_leito                     VARCHAR(30),
  pc_proced                    VARCHAR(4),
  pc_proced2                   VARCHAR(4),
  pc_proced3                   VARCHAR(4),
  pc_proced4                   VARCHAR(4),
  pc_prevint                   INTEGER,
  pc_vlcaucao                  DOUBLE PRECISION,
  pc_texto                     BLOB SUB_TYPE TEXT,
  pc_visitante                 BLOB SUB_TYPE TEXT,
  pc_dtsaida                   DATE,
  pc_hrsaida                   VARCHAR(5),
  pc_codalta                   VARCHAR(2),
  pc_motivo                    VARCHAR(15),
  pc_usuariosaida              VARCHAR(3),
  pc_dtobito                   DATE,
  pc_hrobito                   VARCHAR(5),
  pc_doc_obito                 VARCHAR(10),
  pc_cidobito                  VARCHAR(4),
  pc_caixa                     VARCHAR(6),
  pc_caixausuario              VARCHAR(3),
  pc_dtalta                    DATE,
  pc_hralta                    VARCHAR(5),
  pc_obsac                     VARCHAR(50),
  pc_tiss_carater              VARCHAR(1),
  pc_tiss_tipoint              VARCHAR(1),
  pc_vlfrigo                   DOUBLE PRECISION,
  pc_caixapgfrigo              VARCHAR(6),
  PC_ATIVO                     VARCHAR(1),
  PC_FECHADO                   VARCHAR(1),
  PC_FINAL                     VARCHAR(40),
  PC_ANEST                     VARCHAR(15),
  PC_PORTE                     VARCHAR(12),
  pc_obsct                     VARCHAR(50),
  PC_DTENC                     DATE,
  PC_HRENC                     VARCHAR(5),
  PC_RESPALTA                  VARCHAR(4),
  PC_DTREMESSA                 DATE,
  pc_remessa                   VARCHAR(7),
  PC_NFISCAL                   VARCHAR(7),
  pc_cdcidade                  VARCHAR(10),
  pc_diag1cid                  VARCHAR(5),
  pc_diag2cid                  VARCHAR(5),
  pc_procedsus                 VARCHAR(8),
  pc_vltaxa                    DOUBLE PRECISION,
  pc_vlmedico                  DOUBLE PRECISION,
  pc_vlmedicacao               DOUBLE PRECISION,
  PC_VLMEDICACAOCX             DOUBLE PRECISION,
  PC_VLGLOSADO                 DOUBLE PRECISION,
  PC_VLDIFERENCA               DOUBLE PRECISION,
  PC_VLDESCONTOMED             DOUBLE PRECISION,
  pc_vlexame                   DOUBLE PRECISION,
  pc_vltaxacx                  DOUBLE PRECISION,
  pc_vlmedicocx                DOUBLE PRECISION,
  pc_vlexamecx                 DOUBLE PRECISION,
  pc_senha                     VARCHAR(15),
  pc_tissreg                   VARCHAR(20),
  PC_TISS_REGIME               VARCHAR(1),
  pc_tiss_indacidente          VARCHAR(1),
  PC_CNS                       VARCHAR(20),
  PC_MULHER_GEST               VARCHAR(1),
  PC_MULHER_ABORTO             VARCHAR(1),
  PC_MULHER_TRANS              VARCHAR(1),
  PC_MULHER_COMPL              VARCHAR(1),
  PC_MULHER_RN                 VARCHAR(1),
  PC_MULHER_NEONATAL           VARCHAR(1),
  PC_MULHER_BX                 VARCHAR(1),
  PC_MULHER_CESARIO            VARCHAR(1),
  PC_MULHER_NORMAL             VARCHAR(1),
  PRIMARY KEY (pc_pront)
);
CREATE INDEX idx_cdprt_pc_mat ON cdprt (pc_mat);
CREATE INDEX idx_cdprt_pc_nome ON cdprt (pc_nome);
CREATE INDEX idx_cdprt_pc_dtadm ON cdprt (pc_dtadm);
CREATE INDEX idx_cdprt_pc_dtalta ON cdprt (pc_dtalta);

-- Accommodations (beds and rooms)
CREATE TABLE cdacomd (
  lt_codigo                    VARCHAR(3) NOT NULL,
  lt_nome                      VARCHAR(30),
  LT_STATUS                    VARCHAR(1),
  lt_numero                    VARCHAR(2),
  lt_leito                     VARCHAR(2),
  lt_ccusto                    VARCHAR(2),
  lt_unidade                   VARCHAR(10),
  lt_ordem                     INTEGER,
  lt_ativo                     VARCHAR(1),
  lt_estado                    VARCHAR(1),
  lt_pront                     VARCHAR(7),
  lt_tpac                      VARCHAR(2),
  lt_tiss_tpac                 VARCHAR(2),
  PRIMARY KEY (lt_codigo)
);
CREATE INDEX idx_cdacomd_lt_pront ON cdacomd (lt_pront);
CREATE INDEX idx_cdacomd_lt_nome ON cdacomd (lt_nome);

-- Route log of a stay; the key is numbered by the database
CREATE TABLE cdpercusopront (
  pcpc_setor                   VARCHAR(3),
  pcpc_pront                   VARCHAR(7),
  pcpc_data                    DATE,
  pcpc_hora                    VARCHAR(5),
  pcpc_obs                     VARCHAR(60),
  pcpc_usuario                 VARCHAR(3),
  PCPC_REGISTRO                INTEGER GENERATED BY DEFAULT AS IDENTITY NOT NULL,
  PRIMARY KEY (PCPC_REGISTRO)
);
CREATE INDEX idx_cdpercusopront_pcpc_pront ON cdpercusopront (pcpc_pront);

-- Visitors of a stay
CREATE TABLE cdvisitante (
  vs_pront                     VARCHAR(7),
  vs_acomod                    VARCHAR(3),
  vs_data                      DATE,
  vs_hora                      VARCHAR(5),
  vs_nome                      VARCHAR(30),
  vs_docto                     VARCHAR(15),
  vs_fone                      VARCHAR(30),
  vs_usuario                   VARCHAR(3)
);
CREATE INDEX idx_cdvisitante_vs_pront ON cdvisitante (vs_pront);
CREATE INDEX idx_cdvisitante_vs_data ON cdvisitante (vs_data);
CREATE INDEX idx_cdvisitante_vs_nome ON cdvisitante (vs_nome, vs_data);

-- Surgery bookings; the key is numbered by the database
CREATE TABLE cdagendacirurgia (
  agcir_registro               INTEGER GENERATED BY DEFAULT AS IDENTITY NOT NULL,
  agcir_mat                    VARCHAR(6),
  agcir_paciente               VARCHAR(50),
  agcir_dtnasc                 DATE,
  agcir_fone                   VARCHAR(30),
  agcir_conv                   VARCHAR(2),
  agcir_medico                 VARCHAR(4),
  agcir_anest                  VARCHAR(15),
  agcir_data                   DATE,
  agcir_hora                   VARCHAR(5),
  agcir_duracao                VARCHAR(5),
  agcir_proced                 VARCHAR(4),
  agcir_cid10                  VARCHAR(6),
  agcir_acomod                 VARCHAR(3),
  agcir_obs                    VARCHAR(150),
  agcir_usuario                VARCHAR(3),
  agcir_dtcad                  DATE,
  agcir_hrcad                  VARCHAR(5),
  agcir_sangue                 VARCHAR(1),
  agcir_video                  VARCHAR(1),
  agcir_protese                VARCHAR(1),
  agcir_uti                    VARCHAR(1),
  agcir_reoperacao             VARCHAR(1),
  agcir_mudancaproced          VARCHAR(1),
  AGCIR_REALIZADO              VARCHAR(1),
  agcir_horainicio             VARCHAR(5),
  agcir_horafinal              VARCHAR(5),
  agcir_sala                   VARCHAR(2),
  agcir_status                 VARCHAR(2),
  agcir_carater                VARCHAR(1),
  agcir_tipoanestesia          VARCHAR(1),
  agcir_porte                  VARCHAR(1),
  agcir_contaminacao           VARCHAR(2),
  agcir_pront                  VARCHAR(7),
  agcir_r_usuario              VARCHAR(3),
  agcir_r_auxiliar             VARCHAR(20),
  agcir_r_instrum              VARCHAR(20),
  agcir_r_circulante           VARCHAR(20),
  AGCIR_R_ANEST                VARCHAR(20),
  AGCIR_R_CIRURGIAO            VARCHAR(20),
  agcir_r_inicio               VARCHAR(20),
  agcir_r_final                VARCHAR(20),
  AGCIR_SETOR                  VARCHAR(3),
  AGCIR_MARCACAO               VARCHAR(20),
  AGCIR_DTAGCIRURGIA           DATE,
  AGCIR_DTINT                  DATE,
  AGICR_REOPERACAO             VARCHAR(1),
  PRIMARY KEY (agcir_registro)
);
CREATE INDEX idx_cdagendacirurgia_agcir_data ON cdagendacirurgia (agcir_data);
CREATE INDEX idx_cdagendacirurgia_agcir_mat ON cdagendacirurgia (agcir_mat);

-- Hospital units
CREATE TABLE cdunidade (
  un_codigo                    VARCHAR(10) NOT NULL,
  un_nome                      VARCHAR(60),
  PRIMARY KEY (un_codigo)
);

-- Exam requisitions
CREATE TABLE cdrequisicao (
  rq_codigo                    VARCHAR(6) NOT NULL,
  rq_mat                       VARCHAR(6),
  rq_data                      DATE,
  rq_conv                      VARCHAR(2),
  rq_hora                      VARCHAR(5),
  rq_ccusto                    VARCHAR(2),
  rq_atclinico                 VARCHAR(1),
  rq_dtentrega                 DATE,
  rq_hrentrega                 VARCHAR(5),
  rq_medico                    VARCHAR(4),
  rq_postocoleta               VARCHAR(3),
  rq_guia                      VARCHAR(15),
  rq_matconv                   VARCHAR(30),
  rq_valor                     DOUBLE PRECISION,
  rq_usuario                   VARCHAR(3),
  rq_dtcad                     DATE,
  rq_medpac                    VARCHAR(30),
  rq_obs                       VARCHAR(60),
  rq_senha                     VARCHAR(15),
  rq_cns                       VARCHAR(15),
  rq_contato                   INTEGER,
  rq_parceria                  INTEGER,
  rq_cid                       VARCHAR(6),
  rq_tissreg                   VARCHAR(20),
  rq_tissregprincip            VARCHAR(20),
  rq_tiss_indacidente          VARCHAR(1),
  rq_tiss_tpatend              VARCHAR(2),
  rq_TISS_tipodoenca           VARCHAR(1),
  rq_TISS_tiposaida            VARCHAR(1),
  rq_dtvalidconv               DATE,
  rq_plconv                    VARCHAR(30),
  rq_tiss_carater              VARCHAR(1),
  rq_ULTregra                  VARCHAR(10),
  rq_colheita                  VARCHAR(10),
  rq_caixa                     VARCHAR(6),
  rq_dtbaixa                   DATE,
  rq_baixausuario              VARCHAR(3),
  RQ_DESCONTO                  DOUBLE PRECISION,
  RQ_DTENVIO                   DATE,
  RQ_HRENVIO                   VARCHAR(5),
  RQ_USUARIOENVIO              VARCHAR(3),
  rq_remessa                   VARCHAR(10),
  RQ_PRONT                     VARCHAR(7),
  RQ_TELEFONE                  VARCHAR(32),
  RQ_TISS_TEMPODOENCA          VARCHAR(2),
  RQ_TISS_TEMPODOENCAUNID      VARCHAR(2),
  PRIMARY KEY (rq_codigo)
);
CREATE INDEX idx_cdrequisicao_rq_mat ON cdrequisicao (rq_mat);
-- A patient's requisitions of a period (F2 of the requisition window).
CREATE INDEX idx_cdrequisicao_rq_mat_data ON cdrequisicao (rq_mat, rq_data);
CREATE INDEX idx_cdrequisicao_rq_data ON cdrequisicao (rq_data);
-- The requisition window opens on the last number: max() reads a descending index from its top.
CREATE DESCENDING INDEX idx_cdrequisicao_rq_codigo_desc ON cdrequisicao (rq_codigo);
CREATE INDEX idx_cdrequisicao_medico_data ON cdrequisicao (rq_medico, rq_data);

-- Exam groups
CREATE TABLE cdgrupoexames (
  gex_codigo                   VARCHAR(3) NOT NULL,
  gex_nome                     VARCHAR(60),
  gex_exame1                   VARCHAR(3),
  gex_exame2                   VARCHAR(3),
  gex_exame3                   VARCHAR(3),
  gex_exame4                   VARCHAR(3),
  gex_exame5                   VARCHAR(3),
  gex_exame6                   VARCHAR(3),
  gex_exame7                   VARCHAR(3),
  gex_exame8                   VARCHAR(3),
  gex_exame9                   VARCHAR(3),
  gex_exame10                  VARCHAR(3),
  gex_exame11                  VARCHAR(3),
  gex_exame12                  VARCHAR(3),
  gex_exame13                  VARCHAR(3),
  gex_exame14                  VARCHAR(3),
  gex_exame15                  VARCHAR(3),
  gex_exame16                  VARCHAR(3),
  gex_exame17                  VARCHAR(3),
  gex_exame18                  VARCHAR(3),
  gex_exame19                  VARCHAR(3),
  gex_exame20                  VARCHAR(3),
  PRIMARY KEY (gex_codigo)
);
CREATE INDEX idx_cdgrupoexames_gex_nome ON cdgrupoexames (gex_nome);

-- Occurrence log of cancelled visits
CREATE TABLE cdocorrencia (
  oc_data                      DATE,
  oc_hora                      VARCHAR(5),
  oc_historico                 BLOB SUB_TYPE TEXT,
  oc_usuario                   VARCHAR(3),
  oc_registro                  INTEGER NOT NULL,
  oc_setor                     VARCHAR(3),
  oc_titulo                    VARCHAR(40),
  PRIMARY KEY (oc_registro)
);

-- Exam budgets (one row per item)
CREATE TABLE cdorcamento (
  oc_codigo                    INTEGER,
  oc_exame                     VARCHAR(4),
  oc_taxa                      VARCHAR(4),
  oc_proced                    VARCHAR(4),
  oc_nome                      VARCHAR(40),
  oc_data                      DATE,
  oc_conv                      VARCHAR(2),
  oc_req                       VARCHAR(40),
  oc_forma                     VARCHAR(40),
  oc_obs                       VARCHAR(40),
  oc_valor                     DOUBLE PRECISION,
  oc_posto                     VARCHAR(3),
  oc_usuario                   VARCHAR(3)
);
CREATE INDEX idx_cdorcamento_oc_codigo ON cdorcamento (oc_codigo);
-- The budget search: by the requester's name prefix, or by the day within a period.
CREATE INDEX idx_cdorcamento_oc_data ON cdorcamento (oc_data);
CREATE INDEX idx_cdorcamento_oc_req ON cdorcamento (oc_req);

-- Cash movements
CREATE TABLE cdmvcaixa (
  mvcx_codigo                  VARCHAR(7) NOT NULL,
  mvcx_caixa                   VARCHAR(6),
  mvcx_mat                     VARCHAR(6),
  mvcx_medico                  VARCHAR(4),
  mvcx_tpmov                   VARCHAR(3),
  mvcx_valor                   DOUBLE PRECISION,
  mvcx_dtcad                   DATE,
  mvcx_data                    DATE,
  mvcx_hora                    VARCHAR(5),
  mvcx_usuario                 VARCHAR(3),
  mvcx_hist                    VARCHAR(170),
  mvcx_docto                   VARCHAR(10),
  mvcx_dc                      VARCHAR(1),
  mvcx_partemedica             DOUBLE PRECISION,
  mvcx_tpdoc                   VARCHAR(1),
  mvcx_contato                 INTEGER,
  mvcx_parceria                INTEGER,
  mvcx_requisicao              VARCHAR(6),
  mvcx_rgconsulta              INTEGER,
  MVCX_RPS                     DOUBLE PRECISION,
  PRIMARY KEY (mvcx_codigo)
);
CREATE INDEX idx_cdmvcaixa_mvcx_caixa ON cdmvcaixa (mvcx_caixa);
CREATE INDEX idx_cdmvcaixa_mvcx_data ON cdmvcaixa (mvcx_data);
CREATE INDEX idx_cdmvcaixa_mvcx_mat ON cdmvcaixa (mvcx_mat);

-- Tills
CREATE TABLE cdcaixa (
  CDCX_CODIGO                  VARCHAR(6) NOT NULL,
  CDCX_USUARIO                 VARCHAR(3),
  CDCX_DATA                    DATE,
  CDCX_HORA                    VARCHAR(5),
  CDCX_VALOR                   DOUBLE PRECISION,
  CDCX_USUARIOFECHA            VARCHAR(3),
  CDCX_DATAFECHA               DATE,
  CDCX_HORAFECHA               VARCHAR(5),
  CDCX_OBS                     VARCHAR(30),
  PRIMARY KEY (CDCX_CODIGO)
);
CREATE INDEX idx_cdcaixa_usuario_data ON cdcaixa (CDCX_USUARIO, CDCX_DATA);

-- Cash movement types
CREATE TABLE cdtpmvcx (
  tpmvcx_codigo                VARCHAR(3) NOT NULL,
  tpmvcx_nome                  VARCHAR(25),
  tpmvcx_dc                    VARCHAR(1),
  tpmvcx_classe                VARCHAR(10),
  PRIMARY KEY (tpmvcx_codigo)
);
CREATE INDEX idx_cdtpmvcx_tpmvcx_nome ON cdtpmvcx (tpmvcx_nome);

-- Referral commissions
CREATE TABLE cdmvcontato (
  mv_registro                  INTEGER NOT NULL,
  mv_contparc                  INTEGER,
  mv_dc                        VARCHAR(1),
  mv_valor                     DOUBLE PRECISION,
  mv_data                      DATE,
  mv_hora                      VARCHAR(5),
  mv_requisicao                VARCHAR(6),
  mv_consulta                  INTEGER,
  mv_atend                     VARCHAR(6),
  mv_usuario                   VARCHAR(3),
  mv_historico                 VARCHAR(100),
  mv_caixa                     VARCHAR(6),
  mv_mat                       VARCHAR(6),
  PRIMARY KEY (mv_registro)
);
CREATE INDEX idx_cdmvcontato_contparc_data ON cdmvcontato (mv_contparc, mv_data);

-- Insurers
CREATE TABLE cdconv (
  cv_codigo                    VARCHAR(2) NOT NULL,
  cv_nome                      VARCHAR(60),
  cv_inativo                   VARCHAR(1),
  CV_ANS                       VARCHAR(20),
  cv_cnpj                      VARCHAR(14),
  CV_CONTATO                   VARCHAR(40),
  CV_FONE                      VARCHAR(20),
  CV_VALOR                     DOUBLE PRECISION,
  CV_VALOREXTRA                DOUBLE PRECISION,
  CV_HORAINICIAL               VARCHAR(5),
  CV_HORAFINAL                 VARCHAR(5),
  CV_OBS                       BLOB SUB_TYPE TEXT,
  CV_VALIDCONS                 VARCHAR(5),
  CV_CALCDIGITO                VARCHAR(2),
  cv_seqr                      INTEGER,
  CV_CONVENIO                  VARCHAR(1),
  cv_exibe                     VARCHAR(1),
  cv_imagem                    BLOB SUB_TYPE BINARY,
  CV_TABMED                    VARCHAR(3),
  CV_TABMAT                    VARCHAR(3),
  CV_TABEXM                    VARCHAR(3),
  CV_TABTAX                    VARCHAR(3),
  CV_TABPRF                    VARCHAR(3),
  CV_TABNUT                    VARCHAR(3),
  CV_TABMEDIND                 DOUBLE PRECISION,
  CV_TABMATIND                 DOUBLE PRECISION,
  CV_TABEXMIND                 DOUBLE PRECISION,
  CV_TABTAXIND                 DOUBLE PRECISION,
  CV_TABPRFIND                 DOUBLE PRECISION,
  CV_TABNUTIND                 DOUBLE PRECISION,
  CV_TABMEDRED                 DOUBLE PRECISION,
  CV_TABMATRED                 DOUBLE PRECISION,
  CV_TABEXMRED                 DOUBLE PRECISION,
  CV_TABTAXRED                 DOUBLE PRECISION,
  CV_TABPRFRED                 DOUBLE PRECISION,
  CV_TABNUTRED                 DOUBLE PRECISION,
  cv_tabtiss                   VARCHAR(10),
  cv_tissconsulta              VARCHAR(10),
  cv_tissexm                   VARCHAR(10),
  cv_tisstx                    VARCHAR(10),
  cv_tisstxdiaria              VARCHAR(10),
  cv_tissmed                   VARCHAR(10),
  cv_tissmat                   VARCHAR(10),
  cv_tisssv                    VARCHAR(10),
  CV_CLGRMED                   VARCHAR(5),
  CV_CLGRMAT                   VARCHAR(5),
  CV_CLGRNUT                   VARCHAR(5),
  PRIMARY KEY (cv_codigo)
);
CREATE INDEX idx_cdconv_cv_nome ON cdconv (cv_nome);

-- Procedures
CREATE TABLE cdproced (
  pd_codigo                    VARCHAR(4) NOT NULL,
  pd_nome                      VARCHAR(40),
  pd_classif                   VARCHAR(15),
  pd_inativo                   VARCHAR(1),
  pd_tipo                      VARCHAR(1),
  PD_DIAS                      INTEGER,
  PD_TUSS                      VARCHAR(10),
  PD_CBHPM                     VARCHAR(10),
  PD_AMB                       VARCHAR(10),
  PD_PORTE                     VARCHAR(5),
  PD_VPORTE                    DOUBLE PRECISION,
  PD_VPANEST                   DOUBLE PRECISION,
  PD_AUX                       INTEGER,
  PD_PORTEANEST                VARCHAR(5),
  PD_INCIDENCIA                VARCHAR(10),
  PD_FILME                     DOUBLE PRECISION,
  PD_UCO                       DOUBLE PRECISION,
  PD_HISTORICO                 BLOB SUB_TYPE TEXT,
  PRIMARY KEY (pd_codigo)
);
CREATE INDEX idx_cdproced_pd_nome ON cdproced (pd_nome);
CREATE INDEX idx_cdproced_pd_classif ON cdproced (pd_classif);

-- Exams
CREATE TABLE cdexame (
  ex_codigo                    VARCHAR(4) NOT NULL,
  ex_nome                      VARCHAR(82),
  ex_titulo                    VARCHAR(100),
  ex_inativo                   VARCHAR(1),
  ex_labtexto                  VARCHAR(1),
  ex_classif                   VARCHAR(15),
  ex_classifexame              VARCHAR(3),
  EX_MATCOLETA                 VARCHAR(15),
  EX_METODO                    VARCHAR(40),
  EX_TSA                       VARCHAR(10),
  EX_PREVISAO                  VARCHAR(5),
  EX_OBS                       BLOB SUB_TYPE TEXT,
  EX_PLANILHA                  VARCHAR(20),
  ex_saltapagina               VARCHAR(1),
  ex_postocoleta               VARCHAR(3),
  PRIMARY KEY (ex_codigo)
);
CREATE INDEX idx_cdexame_ex_nome ON cdexame (ex_nome);

-- CID-10 diagnoses
CREATE TABLE cddiag (
  cid_codigo                   VARCHAR(7) NOT NULL,
  cid_nome                     VARCHAR(200),
  cid_as                       VARCHAR(1),
  PRIMARY KEY (cid_codigo)
);
CREATE INDEX idx_cddiag_cid_nome ON cddiag (cid_nome);

-- SUS procedures
CREATE TABLE cdprocedsus (
  pdsus_codigo                 VARCHAR(12) NOT NULL,
  pdsus_nome                   VARCHAR(250),
  pdsus_visualiza              VARCHAR(1),
  PRIMARY KEY (pdsus_codigo)
);
CREATE INDEX idx_cdprocedsus_pdsus_nome ON cdprocedsus (pdsus_nome);

-- Cost centres
CREATE TABLE cdccusto (
  cc_codigo                    VARCHAR(2) NOT NULL,
  cc_nome                      VARCHAR(40),
  CC_RESP                      VARCHAR(40),
  PRIMARY KEY (cc_codigo)
);
CREATE INDEX idx_cdccusto_cc_nome ON cdccusto (cc_nome);

-- Sectors
CREATE TABLE cdsetor (
  st_codigo                    VARCHAR(3) NOT NULL,
  st_nome                      VARCHAR(40),
  PRIMARY KEY (st_codigo)
);
CREATE INDEX idx_cdsetor_st_nome ON cdsetor (st_nome);

-- Fees and services
CREATE TABLE cdserv (
  SV_CODIGO                    VARCHAR(4) NOT NULL,
  SV_NOME                      VARCHAR(30),
  SV_TPE                       VARCHAR(1),
  SV_CLASSIF                   VARCHAR(15),
  SV_TIPO                      VARCHAR(2),
  sv_inativo                   VARCHAR(1),
  PRIMARY KEY (SV_CODIGO)
);
CREATE INDEX idx_cdserv_sv_nome ON cdserv (SV_NOME);

-- Laboratories
CREATE TABLE cdlaborat (
  lb_codigo                    VARCHAR(10) NOT NULL,
  lb_nome                      VARCHAR(60),
  PRIMARY KEY (lb_codigo)
);
CREATE INDEX idx_cdlaborat_lb_nome ON cdlaborat (lb_nome);

-- Collection posts
CREATE TABLE cdpostocoleta (
  ptcol_codigo                 VARCHAR(3) NOT NULL,
  ptcol_nome                   VARCHAR(60),
  PRIMARY KEY (ptcol_codigo)
);
CREATE INDEX idx_cdpostocoleta_ptcol_nome ON cdpostocoleta (ptcol_nome);

-- Exam classifications
CREATE TABLE cdclassifexame (
  cex_codigo                   VARCHAR(3) NOT NULL,
  cex_nome                     VARCHAR(60),
  PRIMARY KEY (cex_codigo)
);
CREATE INDEX idx_cdclassifexame_cex_nome ON cdclassifexame (cex_nome);

-- Insurer price-table rows
CREATE TABLE cdtabrefpc (
  tbrfpc_tabela                VARCHAR(3),
  tbrfpc_serv                  VARCHAR(4),
  tbrfpc_proced                VARCHAR(4),
  tbrfpc_exame                 VARCHAR(4),
  tbrfpc_item                  VARCHAR(6),
  TBRFPC_VALOR                 DOUBLE PRECISION,
  TBRFPC_CLASSIF               VARCHAR(20)
);
CREATE INDEX idx_cdtabrefpc_tabela_exame ON cdtabrefpc (tbrfpc_tabela, tbrfpc_exame);
CREATE INDEX idx_cdtabrefpc_tabela_item ON cdtabrefpc (tbrfpc_tabela, tbrfpc_item);
CREATE INDEX idx_cdtabrefpc_tab_serv_proc ON cdtabrefpc (tbrfpc_tabela, tbrfpc_serv, tbrfpc_proced);

-- External reference tables
CREATE TABLE cdtabelaPC (
  tbpc_codigo                  VARCHAR(20),
  tbpc_nome                    VARCHAR(200),
  tbpc_tabela                  VARCHAR(3),
  tbpc_ch                      DOUBLE PRECISION,
  tbpc_valor                   DOUBLE PRECISION,
  tbpc_apresent                VARCHAR(60),
  TBPC_LABORAT                 VARCHAR(60),
  tbpc_tipo                    VARCHAR(10),
  TBPC_VERSAO                  VARCHAR(20)
);
CREATE INDEX idx_cdtabelapc_tabela_nome ON cdtabelaPC (tbpc_tabela, tbpc_nome);
CREATE INDEX idx_cdtabelapc_tabela_codigo ON cdtabelaPC (tbpc_tabela, tbpc_codigo);

-- Reference-table directory
CREATE TABLE cdtabref (
  tbrf_codigo                  VARCHAR(3) NOT NULL,
  tbrf_tipo                    VARCHAR(10),
  tbrf_nome                    VARCHAR(60),
  TBRF_ULTATU                  DATE,
  TBRF_ULTIND                  DOUBLE PRECISION,
  TBRF_VERSAO                  VARCHAR(20),
  PRIMARY KEY (tbrf_codigo)
);
CREATE INDEX idx_cdtabref_tbrf_nome ON cdtabref (tbrf_nome);

-- CBHPM table
CREATE TABLE cdcbhpm (
  COD                          VARCHAR(10),
  EDICAO                       VARCHAR(3),
  NOME                         VARCHAR(200),
  P1                           VARCHAR(10),
  P2                           VARCHAR(10),
  P3                           VARCHAR(10),
  CO                           DOUBLE PRECISION,
  AUX                          INTEGER,
  PA                           VARCHAR(10),
  FILME                        DOUBLE PRECISION,
  INC                          VARCHAR(10)
);
CREATE INDEX idx_cdcbhpm_edicao_cod ON cdcbhpm (EDICAO, COD);
CREATE INDEX idx_cdcbhpm_nome ON cdcbhpm (NOME);

-- Drug dictionary
CREATE TABLE cddef (
  REGISTRO                     INTEGER NOT NULL,
  NOME                         VARCHAR(100),
  APRESENT                     VARCHAR(100),
  DOSAGEM                      VARCHAR(60),
  EFEITOS                      VARCHAR(200),
  FORMA_APR                    VARCHAR(60),
  FORMA_USO                    VARCHAR(60),
  LABORAT                      VARCHAR(60),
  RECOMEND                     VARCHAR(200),
  UNIDADE                      VARCHAR(20),
  VOLUME                       VARCHAR(20),
  POSOLOGIA                    BLOB SUB_TYPE TEXT,
  BULARIO                      BLOB SUB_TYPE TEXT,
  GP_FARM1                     BLOB SUB_TYPE TEXT,
  GP_FARM2                     BLOB SUB_TYPE TEXT,
  GP_FARM3                     BLOB SUB_TYPE TEXT,
  QUIMICO1                     BLOB SUB_TYPE TEXT,
  QUIMICO2                     BLOB SUB_TYPE TEXT,
  CONTRA_IND                   BLOB SUB_TYPE TEXT,
  PRIMARY KEY (REGISTRO)
);
CREATE INDEX idx_cddef_nome ON cddef (NOME);

-- TUSS association table
CREATE TABLE cdassociacaotabela (
  CD_TUSS                      VARCHAR(8),
  CD_NOME                      VARCHAR(200),
  CD_AMB92                     VARCHAR(10),
  CD_AMB96                     VARCHAR(10),
  CD_AMB99                     VARCHAR(10),
  CD_CB3                       VARCHAR(10),
  CD_CB4                       VARCHAR(10),
  CD_CB5                       VARCHAR(10)
);
CREATE INDEX idx_cdassociacaotabela_cd_tuss ON cdassociacaotabela (CD_TUSS);
CREATE INDEX idx_cdassociacaotabela_cd_nome ON cdassociacaotabela (CD_NOME);

-- TISS domain tables
CREATE TABLE cdtabelatiss (
  TB_TABELA                    VARCHAR(15),
  TB_CODIGO                    VARCHAR(2),
  TB_NOME                      VARCHAR(100),
  TB_REGISTRO                  INTEGER
);
CREATE INDEX idx_cdtabelatiss_tabela_codigo ON cdtabelatiss (TB_TABELA, TB_CODIGO);
CREATE INDEX idx_cdtabelatiss_tabela_nome ON cdtabelatiss (TB_TABELA, TB_NOME);

-- Referral contacts and partners
CREATE TABLE cdcontatos (
  CT_REGISTRO                  INTEGER NOT NULL,
  CT_NOME                      VARCHAR(40),
  ct_tipo                      VARCHAR(1),
  ct_contato                   VARCHAR(40),
  CT_END                       VARCHAR(50),
  CT_BAIRRO                    VARCHAR(20),
  CT_CIDADE                    VARCHAR(20),
  CT_CEP                       VARCHAR(8),
  CT_UF                        VARCHAR(2),
  CT_FONE                      VARCHAR(20),
  CT_TBCONTATO                 VARCHAR(3),
  CT_TBPARCERIA                VARCHAR(3),
  CT_PERCCONTATO               DOUBLE PRECISION,
  CT_PERCPARCERIA              DOUBLE PRECISION,
  PRIMARY KEY (CT_REGISTRO)
);
CREATE INDEX idx_cdcontatos_ct_nome ON cdcontatos (CT_NOME);

-- Insurer billing batches
CREATE TABLE cdremessa (
  rm_registro                  INTEGER NOT NULL,
  rm_conv                      VARCHAR(2),
  RM_DATA                      DATE,
  RM_DTINICIO                  DATE,
  RM_DTFINAL                   DATE,
  RM_DTFECHAM                  DATE,
  RM_USUARIO                   VARCHAR(3),
  RM_USUARIO_FECHAM            VARCHAR(3),
  RM_OP_PT                     INTEGER,
  RM_OP_CS                     INTEGER,
  RM_OP_RQ                     INTEGER,
  RM_OP_CT                     INTEGER,
  RM_OP_EX                     INTEGER,
  PRIMARY KEY (rm_registro)
);
CREATE INDEX idx_cdremessa_rm_conv ON cdremessa (rm_conv);

-- Consultation price per insurer and physician
CREATE TABLE cdprecoconsulta (
  prc_conv                     VARCHAR(2),
  prc_medico                   VARCHAR(4),
  prc_valor                    DOUBLE PRECISION
);
CREATE INDEX idx_cdprecoconsulta_conv_medico ON cdprecoconsulta (prc_conv, prc_medico);

-- Generators
CREATE SEQUENCE contador_paciente;
CREATE SEQUENCE contador_prontuario;
CREATE SEQUENCE contador_movmex;
CREATE SEQUENCE contador_atendimento;
CREATE SEQUENCE contador_imagem;
CREATE SEQUENCE contador_CDPRONTDOCMODELO;
CREATE SEQUENCE contador_requisicao;
CREATE SEQUENCE contador_orcamento;
CREATE SEQUENCE contador_ocorrencia;
CREATE SEQUENCE contador_movcaixa;
CREATE SEQUENCE contador_movcontato;
CREATE SEQUENCE contador_prenatal;
