#include "editor/APLwDocumentos.h"

#include "core/ErrorRegistro.h"
#include "data/Bd.h"
#include "data/Errores.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"
#include "documents/AplicarPlantilla.h"
#include "documents/DisenoHoja.h"
#include "documents/EntradaGuardada.h"
#include "documents/GeometriaImagen.h"
#include "documents/HojaPrescripcion.h"
#include "documents/PaginaCampos.h"
#include "documents/PanelImagenes.h"
#include "documents/PanelPrescripciones.h"
#include "documents/ReglasCampos.h"
#include "documents/ReglasEventos.h"
#include "documents/VistaGuardada.h"
#include "structures/Campo.h"
#include "structures/LectorPlantilla.h"
#include "ui/Colores.h"
#include "ui/Iconos.h"
#include "ui/Mensajes.h"
#include "ui/Plataforma.h"
#include "ui/Rejilla.h"
#include "ui/Twips.h"

#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlRecord>
#include <QTimer>

namespace editor
{

using namespace documents;

namespace
{
constexpr ui::ColorVB kColorFilaDocumento = ui::paleta::kPlata;
} // namespace

QString APLwDocumentos::sqlCamposActivos()
{
    return "SELECT * FROM EstructuraDocumentosD WHERE Documento = ? AND Activo = ? ORDER BY Orden";
}

PaginaCampos *APLwDocumentos::proModulo_Documento_Load(const QString &estructura, const QString &)
{
    auto *p = new PaginaCampos(*this, DocumentoFRM);
    p->installEventFilter(this);
    p->iniciarPagina();
    const QString sql = sqlCamposActivos();
    auto informar = [&](const data::ErrorBd &error) {
        core::proErrorRegistrar(error, objectName(), "proModulo_Documento_Load", this, true);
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

void APLwDocumentos::proModulo_Documento_Agregar(const QString &estructura, const QString &titulo,
                                                 bool seleccionar, int noDocumento)
{
    PaginaCampos *p = ZUVDOCvFormDatosProceso == 1
                          ? proModulo_Documento_Load(estructura, titulo)
                          : proGeneral_Documento_Mostrar(estructura, noDocumento);
    m_paginas.append(p);

    const int n = PanelDocumentosLST->filas() + 1;
    const int icono = PanelDocumentosLST->imagenes().indice("icoDoc") - 1;
    PanelDocumentosLST->setCelda(n, 1, titulo, ui::Rejilla::UnaLineaCentrada, icono,
                                 ui::vbColor(kColorFilaDocumento));
    PanelDocumentosLST->setCelda(n, 2, estructura);
    PanelDocumentosCANT->setText(QString::number(n));
    if (seleccionar) {
        PanelDocumentosLST->setFilaSeleccionada(n);
        seleccionDocumento(n);
    }
    if (ZUVDOCvFormDatosProceso == 1)
        ZUVDOCvFormDatosCambios = true;
}

PaginaCampos *APLwDocumentos::proGeneral_Documento_Mostrar(const QString &estructura,
                                                           int noDocumento)
{
    auto *p = new PaginaCampos(*this, DocumentoFRM);
    p->installEventFilter(this);
    const QString cadena = data::sesion().ZUVGLvConexionDatos;
    QString sql = sqlCamposActivos();
    auto informar = [&](data::ErrorBd error) {
        error.detalle = QString("%1 [NoHistoria = %2, NoDocumento = %3]")
                            .arg(sql, ZUVDOCvPacienteNoHistoria)
                            .arg(noDocumento);
        core::proErrorRegistrar(error, objectName(), "proGeneral_Documento_Mostrar", this, true);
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
            c.consultar(sql, {ZUVDOCvPacienteNoHistoria, noDocumento});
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
    construirVista(*p, campos, fila, textoSelloFecha(ZUVDOCvFormDatosFecha, m_horaDocumento));
    return p;
}

void APLwDocumentos::proFormDatos_Mostrar(const QString &paciente, const QString &noHistoria,
                                          const QString &estructura, const QString &titulo,
                                          int noDocumento)
{
    proFormUI_Limpiar();
    proFormUI_SoloLectura();
    ZUVDOCvPacienteNombre = paciente;
    ZUVDOCvPacienteNoHistoria = noHistoria;
    const data::Sesion &s = data::sesion();
    QString sql = entrada::sqlEncabezado();
    auto informar = [&](data::ErrorBd error) {
        error.detalle =
            QString("%1 [NoHistoria = %2, NoDocumento = %3]").arg(sql, noHistoria).arg(noDocumento);
        core::proErrorRegistrar(error, objectName(), "proFormDatos_Mostrar", this, true);
    };
    const QVariantList clave{noHistoria, noDocumento};
    // Rows are read first and added after, so no window message runs while a
    // query is half-way.
    data::ResultadoBd documentos, prescripciones, imagenes;
    {
        data::Conexion c(s.ZUVGLvConexionDatos);
        if (!c.abierta()) {
            informar(c.error());
            ZUVDOCvFormDatosCambios = false;
            return;
        }
        const data::ResultadoBd encabezado = c.consultar(sql, clave);
        if (!encabezado.ok) {
            informar(encabezado.error);
            ZUVDOCvFormDatosCambios = false;
            return;
        }
        if (encabezado.vacio()) {
            ZUVDOCvFormDatosCambios = false;
            return;
        }
        const entrada::Encabezado e = entrada::leerEncabezado(encabezado.filas.first());
        ZUVDOCvFormDatosProceso = 2;
        ZUVDOCvFormDatosFecha = e.Fecha;
        ZUVDOCvFormDatosFecha = e.Fecha;
        m_horaDocumento = leerHoraGuardada(e.Hora);
        ZUVDOCvUsuarioAutor = e.RegistroUsuario;
        ZUVDOCvFirmaImagen = entrada::rutaFirma(s.ZUVGLvCarpetaReferencias, e.RegistroUsuario,
                                                e.KXpreferenciaDCFirma);
        ZUVDOCvFirmaLinea1 = e.FirmaL1;
        ZUVDOCvFirmaLinea2 = e.FirmaL2;
        PanelResumen_LBL[1]->setText(textoResumenFecha(e.Fecha, m_horaDocumento));
        PanelResumen_LBL[2]->setText(titulo);
        PanelResumen_LBL[2]->setProperty("Tag", estructura);
        PanelResumen_LBL[3]->setText(e.RegistroUsuario);
        ItemListTXT1->setText(e.Clasificacion);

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
    proFormUI_PanelPaciente_Load(paciente);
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
    ZUVDOCvFormDatosCambios = false;
}

void APLwDocumentos::proFormDatos_MostrarGuardado()
{
    proFormUI_SoloLectura();
    ZUVDOCvFormDatosProceso = 2;
    const QDate fecha = data::sesion().ZUVGLvSesionFecha;
    const QTime hora = ui::plataforma().ahora().time();
    PanelResumen_LBL[1]->setText(textoResumenFecha(fecha, hora));
    const QString sello = textoSelloFecha(fecha, hora);
    for (PaginaCampos *p : qAsConst(m_paginas))
        if (p)
            convertirEnVista(*p, sello);
    if (PanelDocumentosLST->filaSeleccionada() < 1 && !m_paginas.isEmpty()) {
        PanelDocumentosLST->setFilaSeleccionada(1);
        seleccionDocumento(1);
    }
    ZUVDOCvFormDatosCambios = false;
}

void APLwDocumentos::proModulo_Documento_AplicarPlantilla(const QString &nombre, bool preguntar)
{
    if (preguntar && ZUVDOCvFormDatosCambios &&
        !ui::Mensajes::preguntar(this,
                                 "El documento clínico continene información que la plantilla "
                                 "sobreescribirá sin opción de deshacer. ¿Desea aplicar la "
                                 "plantilla?"))
        return;
    if (nombre.isEmpty())
        return;
    auto registrar = [this, &nombre](const QString &descripcion) {
        core::proErrorRegistrar(data::Errores::kAplicacion, descripcion, "Clinara", objectName(),
                                "proModulo_Documento_AplicarPlantilla", usuarioNombre(), nombre,
                                this, false);
    };
    const QString motivo = data::NombreArchivo::validar(nombre);
    const QString ruta =
        motivo.isEmpty() ? data::NombreArchivo::dentroDe(carpetaPlantillas(), nombre + ".mvvpdc")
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
    int fila = PanelDocumentosLST->filaSeleccionada();
    PaginaCampos *p = pagina(fila < 1 ? 1 : fila);
    if (!p)
        return;
    QStringList lineas;
    if (!structures::leerLineasPlantilla(ruta, &lineas)) {
        registrar(QString("No se pudo abrir la plantilla %1.").arg(ruta));
        return;
    }
    aplicarPlantilla(*p, lineas, registrar);
    if (ZUVDOCvFormDatosProceso == 1)
        ZUVDOCvFormDatosCambios = true;
}

void APLwDocumentos::proModulo_Documento_Quitar(int fila)
{
    if (fila < 1 || fila > m_paginas.size())
        return;
    delete m_paginas.takeAt(fila - 1);
    PanelDocumentosLST->removeRow(fila - 1);
    PanelDocumentosCANT->setText(QString::number(PanelDocumentosLST->filas()));
    const int siguiente = qMin(fila, m_paginas.size());
    if (siguiente > 0) {
        PanelDocumentosLST->setFilaSeleccionada(siguiente);
        seleccionDocumento(siguiente);
    }
}

void APLwDocumentos::proModulo_Imagen_Agregar(const QString &ruta, const QString &nombre,
                                              bool seleccionar)
{
    if (!proModulo_Imagen_AgregarMiniatura(ruta, nombre))
        return;
    panelImagenes->mostrarCantidad();
    if (seleccionar)
        seleccionImagen(panelImagenes->ZUVDOCvImagenSeleccion);
    if (ZUVDOCvFormDatosProceso == 1)
        ZUVDOCvFormDatosCambios = true;
}

bool APLwDocumentos::proModulo_Imagen_AgregarMiniatura(const QString &ruta, const QString &nombre)
{
    return panelImagenes->proModulo_Imagen_AgregarMiniatura(ruta, nombre);
}

void APLwDocumentos::proModulo_Imagen_Quitar(int n)
{
    panelImagenes->proModulo_Imagen_Quitar(n);
}

QString APLwDocumentos::proModulo_Imagen_TamanoMiniatura(const QImage &imagen, int lado)
{
    return GeometriaImagen::tamanoMiniatura(imagen.size(), lado);
}

void APLwDocumentos::proModulo_Imagen_Mostrar(const QImage &imagen)
{
    const QSize area(ui::Twips::dePixeles(DocumentoFRM->width()),
                     ui::Twips::dePixeles(DocumentoFRM->height()));
    const QRect lugar = ui::Twips::aPixeles(GeometriaImagen::ajustarEnPagina(imagen.size(), area));
    ImagenPAG->clear();
    ImagenPAG->setGeometry(lugar);
    ImagenPAG->setPixmap(QPixmap::fromImage(imagen));
    ImagenPAG->show();
    ImagenPAG->raise();
}

bool APLwDocumentos::proModulo_Imagen_GuardarArchivo(const QString &temporal, const QString &final,
                                                     int n)
{
    QString motivo;
    if (panelImagenes->guardarArchivo(temporal, final, n, &motivo))
        return true;
    core::proErrorRegistrar(data::Errores::kAplicacion, motivo, "APLmFunciones", objectName(),
                            "proModulo_Imagen_GuardarArchivo", data::sesion().ZUVGLvUsuarioNombre,
                            QString("%1-%2-%3").arg(temporal, final).arg(n), this, true);
    return false;
}

// Stands in for the editor's thumbnail click: selects the image and shows it.
void APLwDocumentos::seleccionImagen(int n)
{
    const MiniaturaImagen *m = panelImagenes->miniatura(n);
    if (!m || n > panelImagenes->ZUVDOCvImagenesCant)
        return;
    panelImagenes->ZUVDOCvImagenSeleccion = n;
    ZUVDOCvFormDatosTipo = 3;
    proModulo_Imagen_Mostrar(m->imagen());
}

void APLwDocumentos::proModulo_Prescripcion_Agregar(const QString &nombre, const QString &texto,
                                                    bool insertar, int fila, bool seleccionar)
{
    if (!ZUVDOCvFormularioCargado)
        proModulo_Prescripcion_Load(ZUVDOCvUsuarioAutor);
    if (insertar) {
        panelPrescripciones->reemplazarTexto(fila, texto);
    } else {
        fila = panelPrescripciones->agregar(nombre, texto);
        if (fila == 0)
            return;
    }
    if (seleccionar) {
        panelPrescripciones->PanelPrescripcionesLST->setFilaSeleccionada(fila);
        seleccionPrescripcion(fila);
    }
    if (ZUVDOCvFormDatosProceso == 1)
        ZUVDOCvFormDatosCambios = true;
}

void APLwDocumentos::proModulo_Prescripcion_Load(const QString &usuario)
{
    DisenoHoja diseno;
    data::ErrorBd error;
    if (!leerDisenoHoja(data::sesion().ZUVGLvConexionDatos, usuario, &diseno, &error)) {
        core::proErrorRegistrar(error, objectName(), "proModulo_Prescripcion_Load", this, true);
        return;
    }
    HojaPrescripcion *hoja = Formulario[diseno.indice - 1];
    hoja->aplicar(diseno, textoFechaHoja(ZUVDOCvFormDatosFecha, diseno.patronFecha),
                  textoPacienteHoja(ZUVDOCvPacienteNombre, ZUVDOCvPacienteNoHistoria,
                                    diseno.incluirNoHistoria));
    ZUVDOCvFormularioIndice = diseno.indice;
    ZUVDOCvFormularioCargado = true;
}

// Stands in for the editor's prescription selection: the text goes to the
// sheet in use, which is shown.
void APLwDocumentos::seleccionPrescripcion(int fila)
{
    if (ZUVDOCvFormularioIndice < 1 || fila < 1)
        return;
    ZUVDOCvFormDatosTipo = 2;
    HojaPrescripcion *hoja = Formulario[ZUVDOCvFormularioIndice - 1];
    hoja->Formulario_TextoPresc->setPlainText(
        panelPrescripciones->PanelPrescripcionesLST->celda(fila, 2));
    for (HojaPrescripcion *h : Formulario)
        h->setVisible(h == hoja);
    hoja->raise();
}

PaginaCampos *APLwDocumentos::pagina(int fila) const
{
    return fila >= 1 && fila <= m_paginas.size() ? m_paginas.at(fila - 1) : nullptr;
}

void APLwDocumentos::seleccionDocumento(int fila)
{
    ZUVDOCvFormDatosTipo = 1;
    for (int i = 1; i <= m_paginas.size(); ++i) {
        PaginaCampos *p = m_paginas.at(i - 1);
        if (!p)
            continue;
        if (i != fila) {
            p->hide();
            continue;
        }
        ui::Twips::mover(p, ui::Twips::dePixeles(p->x()), kPaginaArriba);
        DocumentoPAGscroll->setValue(0);
        p->show();
        proFormUI_Distribuir();
        DocumentoPAGscroll->raise();
    }
}

void APLwDocumentos::DocumentoPAGscroll_Change()
{
    const int valor = DocumentoPAGscroll->value();
    QWidget *hoja = nullptr;
    if (ZUVDOCvFormDatosTipo == 1)
        hoja = pagina(PanelDocumentosLST->filaSeleccionada());
    else if (ZUVDOCvFormDatosTipo == 2 && ZUVDOCvFormularioIndice >= 1)
        hoja = Formulario[ZUVDOCvFormularioIndice - 1];
    if (hoja) {
        const int alto = ZUVDOCvFormDatosTipo == 1 ? static_cast<PaginaCampos *>(hoja)->altoTwips()
                                                   : ui::Twips::dePixeles(hoja->height());
        ZUVDOCvScrollRecorrido =
            rangoDesplazamiento(alto, ui::Twips::dePixeles(DocumentoFRM->height()));
        ui::Twips::mover(hoja, ui::Twips::dePixeles(hoja->x()),
                         arribaPagina(valor, ZUVDOCvScrollRecorrido));
    }
    FormScroll->setValue(valor);
}

bool APLwDocumentos::eventFilter(QObject *objeto, QEvent *evento)
{
    // The window watches the whole application's keys: only those for its own
    // controls count.
    if (evento->type() == QEvent::KeyPress && objeto->isWidgetType() &&
        static_cast<QWidget *>(objeto)->window() == this) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        if (teclaPrevia(tecla))
            return true;
        if (objeto == FormDatosTituloTXT &&
            (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)) {
            FormDatosTituloTXT_Enter();
            return true;
        }
    }
    if (objeto == FormDatosTituloTXT &&
        (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut))
        FormDatosTituloTXT_Foco(evento->type() == QEvent::FocusIn);
    // A click on the page area (not on a field) leaves the fields: the open
    // menu closes and the wheel scrolls the page.
    if (evento->type() == QEvent::MouseButtonPress &&
        (objeto == DocumentoFRM || qobject_cast<PaginaCampos *>(objeto))) {
        cerrarMenuEmergente();
        FormScroll->setFocus();
    }
    return QWidget::eventFilter(objeto, evento);
}

QDate APLwDocumentos::fechaSesion() const
{
    return data::sesion().ZUVGLvSesionFecha;
}

QString APLwDocumentos::carpetaPlantillas() const
{
    return data::sesion().ZUVGLvCarpetaPlantillas;
}

QString APLwDocumentos::usuarioNombre() const
{
    return data::sesion().ZUVGLvUsuarioNombre;
}

void APLwDocumentos::campoCambiado(Arreglo, int)
{
    if (ZUVDOCvFormDatosProceso == 1)
        ZUVDOCvFormDatosCambios = true;
}

void APLwDocumentos::registrarFoco(const QString &foco)
{
    ZUVDOCvFocoControl = foco;
}

bool APLwDocumentos::firma(FirmaDocumento *firma) const
{
    *firma = {ZUVDOCvFirmaImagen, ZUVDOCvFirmaLinea1, ZUVDOCvFirmaLinea2};
    return true;
}

} // namespace editor
