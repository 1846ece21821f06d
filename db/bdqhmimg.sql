-- Image database: the captured pictures of video exams.

-- Captured-image record, image row (the twenty pictures and the image list)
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
