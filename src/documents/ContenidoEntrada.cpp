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
#include "ui/Colores.h"
#include "ui/Mensajes.h"
#include "ui/Plataforma.h"
#include "ui/Rejilla.h"
#include "ui/Twips.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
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

ContenidoEntrada::ContenidoEntrada(AnfitrionCampos &campos, AnfitrionEditor &editor,
                                   EstadoEditor &estado, const ControlesEntrada &controles)
    : m_campos(campos), m_editor(editor), m_estado(estado), m_c(controles)
{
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
        m_c.PanelResumen_LBL[1]->setText(textoResumenFecha(e.Fecha, m_horaDocumento));
        m_c.PanelResumen_LBL[2]->setText(titulo);
        m_c.PanelResumen_LBL[2]->setProperty("Tag", estructura);
        m_c.PanelResumen_LBL[3]->setText(e.RegistroUsuario);
        m_c.ItemListTXT1->setText(e.Clasificacion);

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
    m_c.PanelResumen_LBL[1]->setText(textoResumenFecha(fecha, hora));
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
        m_editor.seleccionImagen(panel->ZUVDOCvImagenesCant);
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
    if (insertar) {
        panel->reemplazarTexto(fila, texto);
    } else {
        fila = panel->agregar(nombre, texto);
        if (fila == 0)
            return;
    }
    if (seleccionar) {
        panel->PanelPrescripcionesLST->setFilaSeleccionada(fila);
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
    m_c.FormScroll->setValue(valor);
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
    const ui::Rejilla *rejilla = m_c.panelPrescripciones->PanelPrescripcionesLST;
    for (int f = 1; f <= rejilla->filas(); ++f)
        lista.append({rejilla->celda(f, 1), rejilla->celda(f, 2)});
    return lista;
}

EntradaClinica ContenidoEntrada::entradaActual() const
{
    EntradaClinica e;
    e.noHistoria = m_estado.ZUVDOCvPacienteNoHistoria;
    e.clasificacion = m_c.ItemListTXT1->text();
    e.fecha = data::sesion().ZUVGLvSesionFecha;
    e.hora = ui::plataforma().ahora().time();
    e.autor = m_estado.ZUVDOCvUsuarioAutor;
    for (int f = 1; f <= m_c.PanelDocumentosLST->filas(); ++f) {
        DocumentoEntrada d;
        d.estructura = m_c.PanelDocumentosLST->celda(f, 2);
        if (const PaginaCampos *p = pagina(f))
            d.columnas = columnasPagina(*p);
        e.documentos << d;
    }
    e.prescripciones = prescripciones();
    const PanelImagenes *imagenes = m_c.panelImagenes;
    for (int n = 1; n <= imagenes->ZUVDOCvImagenesCant; ++n)
        if (const MiniaturaImagen *m = imagenes->miniatura(n))
            e.imagenes << m->toolTip();
    return e;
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
        m_c.PanelResumenTiempo->start();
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
    m_c.PanelResumenTiempo->stop();
    if (!proFormDatos_Verificar())
        return terminar();

    m_editor.ponerAvance("una última cosita...");
    const QRect area = core::areaVentana(ventana());
    core::proVentanaModalMostrar(core::VentanaDocumentosGuardar, area.x(), area.y(), area.width(),
                                 area.height());
    if (!s.tomarDialogoAceptado())
        return terminar();

    PanelImagenes *imagenes = m_c.panelImagenes;
    GuardadoEntrada guardado(
        s.ZUVGLvConexionDatos, data::Carpetas::programa(), s.ZUVGLvCarpetaArchivo,
        [imagenes](int n, const QString &temporal, const QString &final, QString *error) {
            return imagenes->guardarArchivo(temporal, final, n, error);
        });
    guardado.alPaso = [this](int n) { m_editor.ponerAvance(QString("guardando en %1...").arg(n)); };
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
    m_c.PanelResumenTiempo->start();
    core::proErrorRegistrar(error, m_campos.nombreVentana(), "proFormDatos_Guardar", ventana(),
                            true);
    core::RecuperacionDocumentos &recuperacion = core::recuperacionDocumentos();
    ui::Mensajes::informar(ventana(), kAvisoNoGuardado, ui::IconoMensaje::Informacion);
    if (!recuperacion.proGeneral_Recuperar_Guardar(ventana(), 0))
        ui::Mensajes::informar(ventana(), core::kNoSeGuardo, ui::IconoMensaje::Critico);
}

} // namespace documents
