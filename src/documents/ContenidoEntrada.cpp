#include "documents/ContenidoEntrada.h"

#include "core/ErrorRegistro.h"
#include "core/Lanzador.h"
#include "core/Servicios.h"
#include "core/Textos.h"
#include "data/Bd.h"
#include "data/Carpetas.h"
#include "data/Errores.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"
#include "documents/AnfitrionCampos.h"
#include "documents/AnfitrionEditor.h"
#include "documents/AplicarPlantilla.h"
#include "documents/CampoPagina.h"
#include "documents/DisenoHoja.h"
#include "documents/EntradaGuardada.h"
#include "documents/EstadoEditor.h"
#include "documents/GeometriaImagen.h"
#include "documents/HojaPrescripcion.h"
#include "documents/PaginaCampos.h"
#include "documents/PanelImagenes.h"
#include "documents/PanelPrescripciones.h"
#include "documents/ReglasCampos.h"
#include "documents/ReglasEventos.h"
#include "documents/VerificarEntrada.h"
#include "documents/VistaGuardada.h"
#include "structures/Campo.h"
#include "structures/LectorPlantilla.h"
#include "structures/TipoCampo.h"
#include "ui/Aspecto.h"
#include "ui/Colores.h"
#include "ui/Fuentes.h"
#include "ui/Iconos.h"
#include "ui/Mensajes.h"
#include "ui/Plataforma.h"
#include "ui/Rejilla.h"
#include "ui/Twips.h"

#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSqlRecord>
#include <QTimer>

namespace documents
{

namespace
{

constexpr ui::ColorVB kColorFilaDocumento = ui::paleta::kPlata;

const QString kCaptionGuardar = QStringLiteral("Guardar");

const QString kAvisoNoGuardado = QStringLiteral(
    "LEA ÉSTO: ¡EL DOCUMENTO NO SE GUARDÓ!\n\nEl mensaje anterior indica que ocurrió un error y "
    "que "
    "el documento no ha sido guardado. Lo guardaremos localmente en este dispositivo, para que no "
    "pierda la información ingresada y pueda recuperarlo después. Es necesario ANTES identificar y "
    "solucionar la novedad. Para recuperar inicie sesión con su usuario actual y diríjase al menú "
    "Ver/Documentos recuperados. ");

} // namespace

QLabel *rotuloEntrada(QWidget *padre, const QString &nombre, const QString &texto, int izquierda,
                      int arriba, int ancho, int alto, bool titulo)
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    l->setFont(ui::fuente(titulo ? "Open Sans Semibold" : "Open Sans", titulo ? 8.25 : 9.75));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText,
               ui::vbColor(titulo ? ui::paleta::kGris : ui::paleta::kGrisCarbon));
    l->setPalette(p);
    ui::Twips::colocar(l, izquierda, arriba, ancho, alto);
    return l;
}

ContenidoEntrada::ContenidoEntrada(AnfitrionCampos &campos, AnfitrionEditor &editor,
                                   EstadoEditor &estado, const MedidasColumna &medidas)
    : m_campos(campos), m_editor(editor), m_estado(estado)
{
    QWidget *w = ventana();
    construirPagina(w);
    construirColumna(w, medidas);
    m_c.panelPrescripciones->setModelo(&m_estado.ZUVDOCvPrescripciones);
    m_c.panelImagenes->setModelo(&m_estado.ZUVDOCvImagenes);
}

void ContenidoEntrada::construirPagina(QWidget *w)
{
    auto *frm = new QFrame(w);
    frm->setObjectName("DocumentoFRM");
    ui::fondo(frm, ui::paleta::kBlanco, ui::Relleno::VentanaYCajas);
    frm->installEventFilter(w);
    m_c.DocumentoFRM = frm;
    m_c.DocumentoFRM_IMGfdo = new QLabel(frm);
    m_c.DocumentoFRM_IMGfdo->setObjectName("DocumentoFRM_IMGfdo");
    m_c.DocumentoFRM_IMGfdo->resize(ui::Twips::aPixeles(3000), ui::Twips::aPixeles(1500));
    m_c.DocumentoFRM_IMGfdo->lower();
    QScrollBar *barra = new QScrollBar(Qt::Vertical, frm);
    barra->setObjectName("DocumentoPAGscroll");
    barra->hide();
    barra->setRange(0, 100);
    QObject::connect(barra, &QScrollBar::valueChanged, frm,
                     [this] { DocumentoPAGscroll_Change(); });
    m_c.DocumentoPAGscroll = barra;
    m_c.ImagenPAG = new QLabel(frm);
    m_c.ImagenPAG->setObjectName("ImagenPAG");
    m_c.ImagenPAG->setScaledContents(true);
    m_c.ImagenPAG->hide();
    for (int i = 0; i < 2; ++i) {
        auto *hoja = new HojaPrescripcion(i + 1, frm);
        ui::Twips::mover(hoja, 300, kPaginaArriba);
        hoja->hide();
        QObject::connect(hoja, &HojaPrescripcion::textoPrescripcionCambiado, hoja,
                         [this, i] { textoHojaCambiado(i + 1); });
        m_c.Formulario[i] = hoja;
    }
}

void ContenidoEntrada::construirColumna(QWidget *w, const MedidasColumna &m)
{
    auto marco = [](QWidget *padre, const char *nombre) {
        auto *f = new QFrame(padre);
        f->setObjectName(nombre);
        return f;
    };
    m_c.PanelContenido = marco(w, "PanelContenido");
    ui::fondo(m_c.PanelContenido, ui::paleta::kBlanco, ui::Relleno::VentanaYCajas);
    QFrame *resumen = m_c.PanelResumen = marco(m_c.PanelContenido, "PanelResumen");
    ui::Twips::colocar(resumen, 0, 0, m.ancho, m.altoResumen);
    const char *const titulos[] = {"FECHA Y HORA", "DOCUMENTO PRINCIPAL", "USUARIO AUTOR"};
    for (int i = 1; i <= 3; ++i) {
        rotuloEntrada(resumen, QString("PanelResumenTTL(%1)").arg(i),
                      QString::fromUtf8(titulos[i - 1]), 240, 120 + (i - 1) * 600, 3600, 240, true);
        m_c.PanelResumen_LBL[i] =
            rotuloEntrada(resumen, QString("PanelResumen_LBL(%1)").arg(i), QString(), 240,
                          360 + (i - 1) * 600, 3800, 285, false);
    }
    rotuloEntrada(resumen, "ItemListTTL(1)", "CLASIFICACIÓN DEL DOCUMENTO", 240, 1920, 3600, 240,
                  true);

    QFrame *documentos = m_c.PanelDocumentos = marco(m_c.PanelContenido, "PanelDocumentos");
    ui::Twips::colocar(documentos, 0, m.altoResumen, m.ancho, m.altoDocumentos);
    m_c.PanelDocumentosCANT = new QLabel("0", documentos);
    m_c.PanelDocumentosCANT->setObjectName("PanelDocumentosCANT");
    ui::Twips::colocar(m_c.PanelDocumentosCANT, 240, 0, 3600, 300);
    ui::Rejilla *lista = m_c.PanelDocumentosLST = new ui::Rejilla(documentos);
    lista->setObjectName("PanelDocumentosLST");
    lista->setImagenes(ui::Iconos::lista("ico32x32"));
    lista->agregarColumna("Titulo");
    lista->agregarColumna("Documento");
    lista->setColumnaVisible(2, false);
    lista->setColumnaEstirada(1);
    ui::Twips::colocar(lista, 240, 300, 3800, m.altoDocumentos - 360);
    QObject::connect(lista, &ui::Rejilla::seleccionCambiada, lista,
                     [this](int fila, int) { m_editor.seleccionDocumento(fila); });

    PanelPrescripciones *prescripciones = m_c.panelPrescripciones =
        new PanelPrescripciones(m_c.PanelContenido);
    // The panel keeps to its slot of the column, its list to what the count leaves.
    prescripciones->colocar(240, m.altoResumen + m.altoDocumentos, m.altoPrescripciones);
    QObject::connect(prescripciones, &PanelPrescripciones::seleccionCambiada, prescripciones,
                     [this](int fila) { m_editor.seleccionPrescripcion(fila); });
    PanelImagenes *imagenes = m_c.panelImagenes = new PanelImagenes(m_c.PanelContenido);
    ui::Twips::mover(imagenes, 240, m.altoResumen + m.altoDocumentos + m.altoPrescripciones);
    QObject::connect(imagenes, &PanelImagenes::miniaturaPulsada, imagenes,
                     [this](int n) { m_editor.seleccionImagen(n); });
    QObject::connect(imagenes, &PanelImagenes::miniaturaDobleClic, imagenes,
                     [this](int) { m_editor.imagenDobleClic(); });
}

void ContenidoEntrada::ponerResumen(const QString &fecha, const QString &titulo,
                                    const QString &estructura, const QString &autor)
{
    m_estado.ZUVDOCvEstructuraPrincipal = estructura;
    m_estado.ZUVDOCvTituloPrincipal = titulo;
    m_c.PanelResumen_LBL[1]->setText(fecha);
    m_c.PanelResumen_LBL[2]->setText(titulo);
    // The documented Tag, written for the eye only: the code is read from the state.
    m_c.PanelResumen_LBL[2]->setProperty("Tag", estructura);
    m_c.PanelResumen_LBL[3]->setText(autor);
}

void ContenidoEntrada::ponerFechaResumen(const QString &fecha)
{
    m_c.PanelResumen_LBL[1]->setText(fecha);
}

void ContenidoEntrada::limpiarResumen()
{
    m_estado.ZUVDOCvEstructuraPrincipal.clear();
    m_estado.ZUVDOCvTituloPrincipal.clear();
    for (int i = 1; i <= 3; ++i) {
        m_c.PanelResumen_LBL[i]->clear();
        m_c.PanelResumen_LBL[i]->setProperty("Tag", QVariant());
    }
}

void ContenidoEntrada::ponerTextoHoja(int indice, const QString &texto)
{
    m_cargandoHoja = true;
    m_c.Formulario[indice - 1]->setTextoPrescripcion(texto);
    m_cargandoHoja = false;
}

int ContenidoEntrada::documentoSeleccionado() const
{
    return m_c.PanelDocumentosLST->filaSeleccionada();
}

int ContenidoEntrada::prescripcionSeleccionada() const
{
    return m_c.panelPrescripciones->filaSeleccionada();
}

int ContenidoEntrada::imagenSeleccionada() const
{
    return m_c.panelImagenes->ZUVDOCvImagenSeleccion();
}

void ContenidoEntrada::marcarDocumento(int fila)
{
    ui::Rejilla *lista = m_c.PanelDocumentosLST;
    if (lista->filaSeleccionada() != fila) {
        const QSignalBlocker bloqueo(lista);
        lista->setFilaSeleccionada(fila);
    }
}

void ContenidoEntrada::marcarPrescripcion(int fila)
{
    m_c.panelPrescripciones->marcar(fila);
}

bool ContenidoEntrada::marcarImagen(int n)
{
    if (!m_c.panelImagenes->marcar(n))
        return false;
    limpiarSeleccionDocumentos();
    limpiarSeleccionPrescripciones();
    return true;
}

void ContenidoEntrada::ocultarSeleccionImagen()
{
    m_c.panelImagenes->ocultarMarca();
}

void ContenidoEntrada::limpiarSeleccionDocumentos()
{
    m_c.PanelDocumentosLST->limpiarSeleccion();
}

void ContenidoEntrada::limpiarSeleccionPrescripciones()
{
    m_c.panelPrescripciones->limpiarSeleccion();
}

void ContenidoEntrada::renombrarPrescripcion(int fila, const QString &nombre)
{
    m_c.panelPrescripciones->renombrar(fila, nombre);
}

int ContenidoEntrada::quitarPrescripcion(int fila)
{
    m_c.panelPrescripciones->quitar(fila);
    return m_c.panelPrescripciones->cantidad();
}

bool ContenidoEntrada::proModulo_Imagen_AgregarMiniatura(const QString &ruta, const QString &nombre)
{
    return m_c.panelImagenes->proModulo_Imagen_AgregarMiniatura(ruta, nombre);
}

void ContenidoEntrada::proModulo_Imagen_Quitar(int n)
{
    m_c.panelImagenes->proModulo_Imagen_Quitar(n);
}

bool ContenidoEntrada::renombrarImagen(int n, const QString &nombre)
{
    return m_c.panelImagenes->renombrar(n, nombre);
}

bool ContenidoEntrada::reemplazarImagen(int n, const QImage &imagen)
{
    return m_c.panelImagenes->reemplazarImagen(n, imagen);
}

void ContenidoEntrada::mostrarCantidadImagenes()
{
    m_c.panelImagenes->mostrarCantidad();
}

int ContenidoEntrada::cantidadImagenesMostrada() const
{
    return m_c.panelImagenes->cantidadMostrada();
}

void ContenidoEntrada::vaciarListas()
{
    m_c.PanelDocumentosCANT->setText("0");
    m_c.panelPrescripciones->vaciar();
    ocultarSeleccionImagen();
    m_c.panelImagenes->mostrarCantidadCero();
}

void ContenidoEntrada::ajustarImagenes(int altoPanel, int altoLista)
{
    m_c.panelImagenes->ajustarAlto(altoPanel, altoLista);
}

void ContenidoEntrada::manoEnListas()
{
    ui::Iconos::manoEn(m_c.PanelDocumentosLST);
    m_c.panelPrescripciones->manoEnLista();
}

void ContenidoEntrada::textoHojaCambiado(int indice)
{
    // Every change reaches the list at once, so that a store, an automatic
    // save or a close never misses the last typing.
    if (m_cargandoHoja || m_estado.ZUVDOCvFormDatosProceso != 1 ||
        indice != m_estado.ZUVDOCvFormularioIndice)
        return;
    const int fila = m_c.panelPrescripciones->filaSeleccionada();
    if (fila < 1)
        return;
    m_c.panelPrescripciones->reemplazarTexto(fila, m_c.Formulario[indice - 1]->textoPrescripcion());
    m_estado.ZUVDOCvFormDatosCambios = true;
}

ContenidoEntrada::~ContenidoEntrada() = default;

QWidget *ContenidoEntrada::ventana() const
{
    return m_campos.ventanaAnfitriona();
}

QString ContenidoEntrada::sqlCamposActivos()
{
    return "SELECT * FROM EstructuraDocumentosD WHERE Documento = ? AND Activo = ? ORDER BY Orden";
}

PaginaCampos *ContenidoEntrada::proModulo_Documento_Load(const QString &estructura, const QString &)
{
    auto *p = new PaginaCampos(m_campos, m_c.DocumentoFRM);
    p->installEventFilter(ventana());
    if (m_msPlazoListas > 0)
        p->iniciarPagina(m_plazoListas, m_msPlazoListas);
    else
        p->iniciarPagina();
    const QString sql = sqlCamposActivos();
    auto informar = [&](const data::ErrorBd &error) {
        core::proErrorRegistrar(error, m_campos.nombreVentana(), "proModulo_Documento_Load",
                                ventana(), true);
    };
    const data::ResultadoBd filas =
        data::Bd::consultar(data::sesion().ZUVGLvConexionDatos, sql, {estructura, true});
    if (!filas.ok) {
        informar(filas.error);
        return p;
    }
    int indice = 0;
    for (const QSqlRecord &fila : filas.filas) {
        ++indice;
        structures::CampoRegistro r;
        QString motivo;
        const bool leida = structures::leerCampo(fila, &r, &motivo);
        if (leida && p->construirFila(indice, campoActualDesde(r)))
            continue;
        data::ErrorBd error;
        error.numero = data::Errores::kAplicacion;
        error.descripcion = QString("No se pudo construir el campo %1 (fila %2) de %3: %4")
                                .arg(fila.value("Campo").toString())
                                .arg(indice)
                                .arg(estructura, leida ? p->ultimoError() : motivo);
        error.fuente = "EstructuraDocumentosD";
        error.detalle = sql;
        informar(error);
        return p;
    }
    p->terminarPagina();
    return p;
}

void ContenidoEntrada::compartirPlazoListas(int ms)
{
    m_msPlazoListas = ms;
    m_plazoListas = QDeadlineTimer(ms);
}

void ContenidoEntrada::proModulo_Documento_Agregar(const QString &estructura, const QString &titulo,
                                                   bool seleccionar, int noDocumento)
{
    PaginaCampos *p = m_estado.ZUVDOCvFormDatosProceso == 1
                          ? proModulo_Documento_Load(estructura, titulo)
                          : proGeneral_Documento_Mostrar(estructura, noDocumento);
    m_paginas.append(p);
    m_estado.ZUVDOCvDocumentos.append({estructura, titulo});

    ui::Rejilla *lista = m_c.PanelDocumentosLST;
    const int n = lista->filas() + 1;
    const int icono = lista->imagenes().indice("icoDoc") - 1;
    lista->setCelda(n, 1, titulo, ui::Rejilla::UnaLineaCentrada, icono,
                    ui::vbColor(kColorFilaDocumento));
    lista->setCelda(n, 2, estructura);
    m_c.PanelDocumentosCANT->setText(QString::number(n));
    if (seleccionar) {
        lista->setFilaSeleccionada(n);
        m_editor.seleccionDocumento(n);
    }
    if (m_estado.ZUVDOCvFormDatosProceso == 1)
        m_estado.ZUVDOCvFormDatosCambios = true;
}

PaginaCampos *ContenidoEntrada::proGeneral_Documento_Mostrar(const QString &estructura,
                                                             int noDocumento)
{
    auto *p = new PaginaCampos(m_campos, m_c.DocumentoFRM);
    p->installEventFilter(ventana());
    const QString cadena = data::sesion().ZUVGLvConexionDatos;
    QString sql = sqlCamposActivos();
    auto informar = [&](data::ErrorBd error) {
        error.detalle = QString("%1 [NoHistoria = %2, NoDocumento = %3]")
                            .arg(sql, m_estado.ZUVDOCvPacienteNoHistoria)
                            .arg(noDocumento);
        core::proErrorRegistrar(error, m_campos.nombreVentana(), "proGeneral_Documento_Mostrar",
                                ventana(), true);
    };
    auto fallo = [&](const QString &descripcion, const QString &fuente) {
        data::ErrorBd error;
        error.numero = data::Errores::kAplicacion;
        error.descripcion = descripcion;
        error.fuente = fuente;
        informar(error);
    };

    data::Conexion c(cadena);
    const QString tabla = c.identificador(estructura);
    QSqlRecord fila;
    QVector<CampoActual> campos;
    if (!c.abierta()) {
        informar(c.error());
    } else if (tabla.isEmpty()) {
        fallo(QString("El código de estructura \"%1\" no es válido.").arg(estructura),
              "EstructuraDocumentos");
    } else {
        sql = entrada::sqlDocumento(tabla);
        const data::ResultadoBd documento =
            c.consultar(sql, {m_estado.ZUVDOCvPacienteNoHistoria, noDocumento});
        if (!documento.ok) {
            informar(documento.error);
        } else if (!documento.vacio()) {
            fila = documento.filas.first();
            sql = sqlCamposActivos();
            const data::ResultadoBd filas = c.consultar(sql, {estructura, true});
            if (!filas.ok)
                informar(filas.error);
            for (const QSqlRecord &r : filas.filas) {
                structures::CampoRegistro registro;
                QString motivo;
                if (!structures::leerCampo(r, &registro, &motivo)) {
                    fallo(motivo, "EstructuraDocumentosD");
                    break;
                }
                const CampoActual campo = campoActualDesde(registro);
                if (tieneCajaValor(campo.Objeto) && fila.indexOf(campo.Campo) < 0) {
                    fallo(
                        QString("La tabla %1 no tiene la columna %2.").arg(estructura, campo.Campo),
                        estructura);
                    break;
                }
                campos.append(campo);
            }
        }
    }
    construirVista(*p, campos, fila,
                   textoSelloFecha(m_estado.ZUVDOCvFormDatosFecha, m_horaDocumento));
    return p;
}

void ContenidoEntrada::proFormDatos_Mostrar(const QString &paciente, const QString &noHistoria,
                                            const QString &estructura, const QString &titulo,
                                            int noDocumento)
{
    m_editor.proFormUI_Limpiar();
    m_editor.proFormUI_SoloLectura();
    m_estado.ZUVDOCvPacienteNombre = paciente;
    m_estado.ZUVDOCvPacienteNoHistoria = noHistoria;
    const data::Sesion &s = data::sesion();
    QString sql = entrada::sqlEncabezado();
    auto informar = [&](data::ErrorBd error) {
        error.detalle =
            QString("%1 [NoHistoria = %2, NoDocumento = %3]").arg(sql, noHistoria).arg(noDocumento);
        core::proErrorRegistrar(error, m_campos.nombreVentana(), "proFormDatos_Mostrar", ventana(),
                                true);
    };
    const QVariantList clave{noHistoria, noDocumento};
    // Rows are read first and added after, so no window message runs while a
    // query is half-way.
    data::ResultadoBd documentos, prescripciones, imagenes;
    {
        data::Conexion c(s.ZUVGLvConexionDatos);
        if (!c.abierta()) {
            informar(c.error());
            m_estado.ZUVDOCvFormDatosCambios = false;
            return;
        }
        const data::ResultadoBd encabezado = c.consultar(sql, clave);
        if (!encabezado.ok) {
            informar(encabezado.error);
            m_estado.ZUVDOCvFormDatosCambios = false;
            return;
        }
        if (encabezado.vacio()) {
            m_estado.ZUVDOCvFormDatosCambios = false;
            return;
        }
        const entrada::Encabezado e = entrada::leerEncabezado(encabezado.filas.first());
        m_estado.ZUVDOCvFormDatosProceso = 2;
        m_estado.ZUVDOCvFormDatosFecha = e.Fecha;
        m_horaDocumento = leerHoraGuardada(e.Hora);
        m_estado.ZUVDOCvUsuarioAutor = e.RegistroUsuario;
        m_estado.ZUVDOCvFirmaImagen = entrada::rutaFirma(s.ZUVGLvCarpetaReferencias,
                                                         e.RegistroUsuario, e.KXpreferenciaDCFirma);
        m_estado.ZUVDOCvFirmaLinea1 = e.FirmaL1;
        m_estado.ZUVDOCvFirmaLinea2 = e.FirmaL2;
        ponerResumen(textoResumenFecha(e.Fecha, m_horaDocumento), titulo, estructura,
                     e.RegistroUsuario);
        m_estado.ZUVDOCvClasificacion = e.Clasificacion;
        m_editor.ponerClasificacion(e.Clasificacion);

        sql = entrada::sqlDocumentos();
        documentos = c.consultar(sql, clave);
        if (documentos.ok) {
            sql = entrada::sqlPrescripciones();
            prescripciones = c.consultar(sql, clave);
        }
        if (documentos.ok && prescripciones.ok) {
            sql = entrada::sqlImagenes();
            imagenes = c.consultar(sql, clave);
        }
    }
    m_editor.proFormUI_PanelPaciente_Load(paciente);
    for (const data::ResultadoBd *r : {&documentos, &prescripciones, &imagenes}) {
        if (!r->ok) {
            informar(r->error);
            break;
        }
        if (r == &documentos) {
            for (const QSqlRecord &f : r->filas)
                proModulo_Documento_Agregar(f.value("Documento").toString(), titulo, true,
                                            f.value("NoDocumento").toInt());
        } else if (r == &prescripciones) {
            for (const QSqlRecord &f : r->filas)
                proModulo_Prescripcion_Agregar(f.value("Nombre").toString(),
                                               f.value("Prescripcion").toString(), false, 0, false);
        } else {
            QVector<entrada::Imagen> lista;
            for (const QSqlRecord &f : r->filas)
                lista.append({f.value("Nombre").toString(), f.value("Archivo").toString()});
            entrada::ordenarImagenes(lista);
            for (const entrada::Imagen &i : lista) {
                const QString ruta =
                    data::NombreArchivo::dentroDe(s.ZUVGLvCarpetaArchivo, i.Archivo);
                if (!ruta.isEmpty() && QFileInfo(ruta).isFile())
                    proModulo_Imagen_Agregar(ruta, i.Nombre, false);
            }
        }
    }
    m_estado.ZUVDOCvFormDatosCambios = false;
}

void ContenidoEntrada::proFormDatos_MostrarGuardado()
{
    m_editor.proFormUI_SoloLectura();
    m_estado.ZUVDOCvFormDatosProceso = 2;
    const QDate fecha = data::sesion().ZUVGLvSesionFecha;
    const QTime hora = ui::plataforma().ahora().time();
    ponerFechaResumen(textoResumenFecha(fecha, hora));
    const QString sello = textoSelloFecha(fecha, hora);
    for (PaginaCampos *p : qAsConst(m_paginas))
        if (p)
            convertirEnVista(*p, sello);
    if (!m_paginas.isEmpty()) {
        m_c.PanelDocumentosLST->setFilaSeleccionada(1);
        m_editor.seleccionDocumento(1);
    }
    m_estado.ZUVDOCvFormDatosCambios = false;
}

void ContenidoEntrada::proModulo_Documento_AplicarPlantilla(const QString &nombre, bool preguntar)
{
    if (preguntar && m_estado.ZUVDOCvFormDatosCambios &&
        !ui::Mensajes::preguntar(ventana(),
                                 "El documento clínico continene información que la plantilla "
                                 "sobreescribirá sin opción de deshacer. ¿Desea aplicar la "
                                 "plantilla?"))
        return;
    if (nombre.isEmpty())
        return;
    auto registrar = [this, &nombre](const QString &descripcion) {
        core::proErrorRegistrar(data::Errores::kAplicacion, descripcion, "Clinara",
                                m_campos.nombreVentana(), "proModulo_Documento_AplicarPlantilla",
                                m_campos.usuarioNombre(), nombre, ventana(), false);
    };
    const QString motivo = data::NombreArchivo::validar(nombre);
    const QString ruta =
        motivo.isEmpty()
            ? data::NombreArchivo::dentroDe(m_campos.carpetaPlantillas(), nombre + ".mvvpdc")
            : QString();
    if (ruta.isEmpty()) {
        registrar(motivo.isEmpty() ? QString("La plantilla \"%1\" no es un nombre de archivo "
                                             "de la carpeta de plantillas.")
                                         .arg(nombre)
                                   : motivo);
        return;
    }
    if (!QFileInfo(ruta).isFile())
        return;
    const int fila = m_c.PanelDocumentosLST->filaSeleccionada();
    PaginaCampos *p = pagina(fila < 1 ? 1 : fila);
    if (!p)
        return;
    QStringList lineas;
    if (!structures::leerLineasPlantilla(ruta, &lineas)) {
        registrar(QString("No se pudo abrir la plantilla %1.").arg(ruta));
        return;
    }
    aplicarPlantilla(*p, lineas, registrar);
    if (m_estado.ZUVDOCvFormDatosProceso == 1)
        m_estado.ZUVDOCvFormDatosCambios = true;
}

void ContenidoEntrada::proModulo_Documento_Quitar(int fila)
{
    if (fila < 1 || fila > m_paginas.size())
        return;
    delete m_paginas.takeAt(fila - 1);
    m_estado.ZUVDOCvDocumentos.removeAt(fila - 1);
    m_c.PanelDocumentosLST->removeRow(fila - 1);
    m_c.PanelDocumentosCANT->setText(QString::number(m_c.PanelDocumentosLST->filas()));
    const int siguiente = qMin(fila, m_paginas.size());
    if (siguiente > 0) {
        m_c.PanelDocumentosLST->setFilaSeleccionada(siguiente);
        m_editor.seleccionDocumento(siguiente);
    }
}

void ContenidoEntrada::proModulo_Imagen_Agregar(const QString &ruta, const QString &nombre,
                                                bool seleccionar)
{
    PanelImagenes *panel = m_c.panelImagenes;
    if (!panel->proModulo_Imagen_AgregarMiniatura(ruta, nombre))
        return;
    panel->mostrarCantidad();
    if (seleccionar)
        m_editor.seleccionImagen(panel->ZUVDOCvImagenesCant());
    if (m_estado.ZUVDOCvFormDatosProceso == 1)
        m_estado.ZUVDOCvFormDatosCambios = true;
}

void ContenidoEntrada::proModulo_Imagen_Mostrar(const QImage &imagen)
{
    const QSize area(ui::Twips::dePixeles(m_c.DocumentoFRM->width()),
                     ui::Twips::dePixeles(m_c.DocumentoFRM->height()));
    const QRect lugar = ui::Twips::aPixeles(GeometriaImagen::ajustarEnPagina(imagen.size(), area));
    QLabel *pag = m_c.ImagenPAG;
    pag->clear();
    pag->setGeometry(lugar);
    pag->setPixmap(QPixmap::fromImage(imagen));
    pag->show();
    pag->raise();
}

bool ContenidoEntrada::proModulo_Imagen_GuardarArchivo(const QString &temporal,
                                                       const QString &final, int n)
{
    QString motivo;
    if (m_c.panelImagenes->guardarArchivo(temporal, final, n, &motivo))
        return true;
    core::proErrorRegistrar(data::Errores::kAplicacion, motivo, "APLmFunciones",
                            m_campos.nombreVentana(), "proModulo_Imagen_GuardarArchivo",
                            data::sesion().ZUVGLvUsuarioNombre,
                            QString("%1-%2-%3").arg(temporal, final).arg(n), ventana(), true);
    return false;
}

void ContenidoEntrada::proModulo_Prescripcion_Agregar(const QString &nombre, const QString &texto,
                                                      bool insertar, int fila, bool seleccionar)
{
    if (!m_estado.ZUVDOCvFormularioCargado)
        proModulo_Prescripcion_Load(m_estado.ZUVDOCvUsuarioAutor);
    PanelPrescripciones *panel = m_c.panelPrescripciones;
    // An entry being written holds what its box can: a longer text would be
    // stored, recovered and printed unbounded. A stored entry shows its texts
    // as they were stored (the sheet bounds what it shows).
    if (m_estado.ZUVDOCvFormDatosProceso == 1) {
        if (const qsizetype largo = largoPuesto(texto); largo > structures::kLargoTextoMaximo) {
            ui::Mensajes::informar(ventana(), textoPrescripcionDeMas(nombre, largo),
                                   ui::IconoMensaje::Exclamacion);
            return;
        }
    }
    if (insertar) {
        panel->reemplazarTexto(fila, texto);
    } else {
        fila = panel->agregar(nombre, texto);
        if (fila == 0)
            return;
    }
    if (seleccionar) {
        panel->setFilaSeleccionada(fila);
        m_editor.seleccionPrescripcion(fila);
    }
    if (m_estado.ZUVDOCvFormDatosProceso == 1)
        m_estado.ZUVDOCvFormDatosCambios = true;
}

void ContenidoEntrada::proModulo_Prescripcion_Load(const QString &usuario)
{
    DisenoHoja diseno;
    data::ErrorBd error;
    if (!leerDisenoHoja(data::sesion().ZUVGLvConexionDatos, usuario, &diseno, &error)) {
        core::proErrorRegistrar(error, m_campos.nombreVentana(), "proModulo_Prescripcion_Load",
                                ventana(), true);
        return;
    }
    HojaPrescripcion *hoja = m_c.Formulario[diseno.indice - 1];
    hoja->aplicar(diseno, textoFechaHoja(m_estado.ZUVDOCvFormDatosFecha, diseno.patronFecha),
                  textoPacienteHoja(m_estado.ZUVDOCvPacienteNombre,
                                    m_estado.ZUVDOCvPacienteNoHistoria, diseno.incluirNoHistoria));
    m_estado.ZUVDOCvFormularioIndice = diseno.indice;
    m_estado.ZUVDOCvFormularioCargado = true;
}

PaginaCampos *ContenidoEntrada::pagina(int fila) const
{
    return fila >= 1 && fila <= m_paginas.size() ? m_paginas.at(fila - 1) : nullptr;
}

void ContenidoEntrada::DocumentoPAGscroll_Change()
{
    const int valor = m_c.DocumentoPAGscroll->value();
    QWidget *hoja = nullptr;
    PaginaCampos *pag = nullptr;
    if (m_estado.ZUVDOCvFormDatosTipo == 1)
        hoja = pag = pagina(m_c.PanelDocumentosLST->filaSeleccionada());
    else if (m_estado.ZUVDOCvFormDatosTipo == 2 && m_estado.ZUVDOCvFormularioIndice >= 1)
        hoja = m_c.Formulario[m_estado.ZUVDOCvFormularioIndice - 1];
    if (hoja) {
        const int alto = pag ? pag->altoTwips() : ui::Twips::dePixeles(hoja->height());
        m_estado.ZUVDOCvScrollRecorrido =
            rangoDesplazamiento(alto, ui::Twips::dePixeles(m_c.DocumentoFRM->height()));
        ui::Twips::mover(hoja, ui::Twips::dePixeles(hoja->x()),
                         arribaPagina(valor, m_estado.ZUVDOCvScrollRecorrido));
    }
    m_editor.paginaDesplazada(valor);
}

bool ContenidoEntrada::proFormDatos_Verificar()
{
    QWidget *w = ventana();
    if (m_estado.ZUVDOCvFormDatosProceso != 1 && m_estado.ZUVDOCvFormDatosProceso != 2) {
        ui::Mensajes::informar(w, verificacion::kAvisoModo, ui::IconoMensaje::Exclamacion);
        return false;
    }
    bool hallado = false;
    for (PaginaCampos *p : std::as_const(m_paginas))
        if (p && verificacion::marcarCampos(*p))
            hallado = true;
    if (hallado)
        ui::Mensajes::informar(w, verificacion::kAvisoCampos);

    const EntradaClinica e = entradaActual();
    QStringList avisos = verificacion::avisosPrescripciones(e.prescripciones);
    avisos << verificacion::avisosImagenes(e.imagenes);
    for (const QString &aviso : std::as_const(avisos))
        ui::Mensajes::informar(w, aviso);
    return !hallado && avisos.isEmpty();
}

QVector<QPair<QString, QString>> ContenidoEntrada::prescripciones() const
{
    QVector<QPair<QString, QString>> lista;
    lista.reserve(m_estado.ZUVDOCvPrescripciones.size());
    for (const PrescripcionModelo &p : m_estado.ZUVDOCvPrescripciones)
        lista.append({p.nombre, p.texto});
    return lista;
}

EntradaClinica ContenidoEntrada::entradaActual() const
{
    EntradaClinica e;
    e.noHistoria = m_estado.ZUVDOCvPacienteNoHistoria;
    e.clasificacion = m_estado.ZUVDOCvClasificacion;
    e.fecha = data::sesion().ZUVGLvSesionFecha;
    e.hora = ui::plataforma().ahora().time();
    e.autor = m_estado.ZUVDOCvUsuarioAutor;
    const QVector<DocumentoModelo> &documentos = m_estado.ZUVDOCvDocumentos;
    for (int f = 1; f <= documentos.size(); ++f) {
        DocumentoEntrada d;
        d.estructura = documentos.at(f - 1).estructura;
        if (const PaginaCampos *p = pagina(f))
            d.columnas = columnasPagina(*p);
        e.documentos << d;
    }
    e.prescripciones = prescripciones();
    for (const ImagenModelo &i : m_estado.ZUVDOCvImagenes)
        e.imagenes << i.nombre;
    return e;
}

void ContenidoEntrada::renombrarDocumento(int fila, const QString &titulo)
{
    if (fila < 1 || fila > m_estado.ZUVDOCvDocumentos.size())
        return;
    m_estado.ZUVDOCvDocumentos[fila - 1].titulo = titulo;
    m_c.PanelDocumentosLST->setCelda(fila, 1, titulo);
}

bool ContenidoEntrada::proFormDatos_Guardar()
{
    data::Sesion &s = data::sesion();
    // Only a new entry is stored: a stored one is never written again. An
    // entry in no mode goes on to the check, which says so.
    if (m_estado.ZUVDOCvFormDatosProceso == 2)
        return false;
    const auto terminar = [this] {
        m_editor.ponerAvance(kCaptionGuardar);
        m_editor.relojEntrada(true);
        return false;
    };
    // Checked here as well as by the buttons: a backup copy is never written,
    // and only an account with the create right stores an entry. Nothing of
    // the entry's state changes.
    if (s.soloLectura() || !s.ZUVGLvPermisoDocumentosClinicosCrear) {
        ui::Mensajes::informar(ventana(), core::kSinPermiso, ui::IconoMensaje::Exclamacion);
        return false;
    }

    m_editor.ponerAvance("verificando...");
    m_editor.relojEntrada(false);
    if (!proFormDatos_Verificar())
        return terminar();

    m_editor.ponerAvance("una última cosita...");
    const QRect area = core::areaVentana(ventana());
    core::proVentanaModalMostrar(core::VentanaDocumentosGuardar, area.x(), area.y(), area.width(),
                                 area.height());
    if (!s.tomarDialogoAceptado())
        return terminar();

    const PanelImagenes *imagenes = m_c.panelImagenes;
    GuardadoEntrada guardado(
        s.ZUVGLvConexionDatos, data::Carpetas::programa(), s.ZUVGLvCarpetaArchivo,
        [imagenes](int n, const QString &temporal, const QString &final, QString *error) {
            return imagenes->guardarArchivo(temporal, final, n, error);
        });
    guardado.alPaso([this](int n) { m_editor.ponerAvance(QString("guardando en %1...").arg(n)); });
    const ResultadoGuardado r = guardado.guardar(entradaActual());
    if (!r.ok) {
        fallaGuardar(r.error);
        return false;
    }

    m_editor.ponerAvance("OK");
    s.pedirRefresco(10);
    core::recuperacionDocumentos().proGeneral_Recuperar_Eliminar(ventana());
    return true;
}

// Nothing of this store is left written (the transaction was rolled back and
// its files removed) before any window shows.
void ContenidoEntrada::fallaGuardar(const data::ErrorBd &error)
{
    m_editor.ponerAvance(kCaptionGuardar);
    m_editor.relojEntrada(true);
    core::proErrorRegistrar(error, m_campos.nombreVentana(), "proFormDatos_Guardar", ventana(),
                            true);
    core::RecuperacionDocumentos &recuperacion = core::recuperacionDocumentos();
    ui::Mensajes::informar(ventana(), kAvisoNoGuardado, ui::IconoMensaje::Informacion);
    if (!recuperacion.proGeneral_Recuperar_Guardar(ventana(), 0))
        ui::Mensajes::informar(ventana(), core::kNoSeGuardo, ui::IconoMensaje::Critico);
}

} // namespace documents
