#include "structures/PanelPlantillas.h"

#include "core/ErrorRegistro.h"
#include "data/Errores.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"
#include "structures/AspectoPanel.h"
#include "structures/Controles.h"
#include "structures/LectorPlantilla.h"
#include "structures/PaginaDiseno.h"
#include "structures/PlantillaDocumento.h"
#include "ui/BotonPlano.h"
#include "ui/CursorEspera.h"
#include "ui/Iconos.h"
#include "ui/Mensajes.h"
#include "ui/Plataforma.h"
#include "ui/Rejilla.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QResizeEvent>

namespace structures
{

namespace
{

constexpr int kBoton = 480;
constexpr int kListaArriba = 495;

} // namespace

PanelPlantillas::PanelPlantillas(AnfitrionPlantillas &anfitrion, QWidget *padre)
    : QFrame(padre), m_anfitrion(anfitrion)
{
    setObjectName("PanelPlantillasFRM");
    setCursor(ui::Iconos::cursor());
    m_mostrar = boton(this, "PanelPlantillasBTNshow", "Mostrar");
    m_eliminar = boton(this, "PanelPlantillasBTNdele", "Eliminar");
    m_guardar = boton(this, "PanelPlantillasBTNsave", "Guardar");
    ui::Twips::colocar(m_mostrar, 0, 0, kPanelAncho / 2, kBoton);
    ui::Twips::colocar(m_eliminar, kPanelAncho / 2, 0, kPanelAncho / 2, kBoton);
    m_lista = new ui::Rejilla(this);
    m_lista->setObjectName("PanelPlantillasLST");
    m_lista->setImagenes(ui::Iconos::lista("ico32x32"));
    m_lista->setColumnaEstirada(m_lista->agregarColumna("Plantilla"));
    for (QWidget *w : {static_cast<QWidget *>(m_mostrar), static_cast<QWidget *>(m_eliminar),
                       static_cast<QWidget *>(m_guardar)})
        w->setEnabled(false);

    connect(m_lista, &ui::Rejilla::seleccionCambiada, this,
            [this](int fila, int) { elegirFila(fila); });
    connect(m_lista, &ui::Rejilla::dobleClic, this, [this] {
        if (m_mostrar->isEnabled() && m_mostrar->isVisible())
            mostrar();
    });
    connect(m_mostrar, &QPushButton::clicked, this, &PanelPlantillas::mostrar);
    connect(m_eliminar, &QPushButton::clicked, this, &PanelPlantillas::eliminar);
    connect(m_guardar, &QPushButton::clicked, this, &PanelPlantillas::guardar);
    // Leaving the list for anything but "Mostrar" or "Eliminar" lets the row go.
    m_foco =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *antes, QWidget *ahora) {
            if (antes == m_lista && ahora != m_mostrar && ahora != m_eliminar)
                soltarLista();
        });
}

void PanelPlantillas::resizeEvent(QResizeEvent *evento)
{
    QFrame::resizeEvent(evento);
    const int alto = ui::Twips::dePixeles(height());
    ui::Twips::colocar(m_lista, 0, kListaArriba, kPanelAncho,
                       qMax(0, alto - (kListaArriba + kBoton + 30)));
    ui::Twips::colocar(m_guardar, 0, qMax(0, alto - kBoton), kPanelAncho, kBoton);
}

// ---- template mode --------------------------------------------------------------

void PanelPlantillas::proPanelPlantillas_Nueva()
{
    m_modo = 1;
    m_cambios = false;
    m_nombre.clear();
    fijarValoresNoPuestos({});
    m_guardar->setText("Guardar como nueva plantilla...");
}

QStringList PanelPlantillas::valoresNoPuestos() const
{
    return m_modo == 2 && m_nombre == m_noPuestosDe ? m_noPuestos : QStringList();
}

void PanelPlantillas::fijarValoresNoPuestos(const QStringList &campos)
{
    m_noPuestos = campos;
    m_noPuestosDe = campos.isEmpty() ? QString() : m_nombre;
}

void PanelPlantillas::proPanelPlantillas_Seleccionar(const QString &inPlantilla)
{
    if (inPlantilla.isEmpty())
        return;
    m_modo = 2;
    m_cambios = false;
    m_nombre = inPlantilla;
    m_guardar->setText("Guardar " + inPlantilla.toUpper());
}

void PanelPlantillas::limpiar()
{
    m_lista->limpiar();
    m_cargadas = false;
    m_modo = 0;
    m_cambios = false;
    m_nombre.clear();
    fijarValoresNoPuestos({});
    m_mostrar->setText("Mostrar");
    m_mostrar->setEnabled(false);
    m_eliminar->setEnabled(false);
    // No template mode: the caption names no template of another structure.
    m_guardar->setText("Guardar");
    m_guardar->setEnabled(false);
}

void PanelPlantillas::habilitarGuardar(bool habilitado)
{
    m_guardar->setEnabled(habilitado);
}

// ---- files ----------------------------------------------------------------------

void PanelPlantillas::agregarFila(const QString &nombre)
{
    const int icono = m_lista->imagenes().indice("icoDocP") - 1;
    m_lista->setCelda(m_lista->filas() + 1, 1, nombre, ui::Rejilla::UnaLineaCentrada, icono);
}

void PanelPlantillas::proPanelPlantillas_LoadLST(const QString &inDocumento)
{
    m_lista->setRedibujar(false);
    {
        const QSignalBlocker bloqueo(m_lista);
        m_lista->limpiar();
    }
    if (!inDocumento.isEmpty()) {
        for (const QString &nombre :
             listarPlantillas(data::sesion().ZUVGLvCarpetaPlantillas, inDocumento))
            agregarFila(nombre);
        agregarFila(kFilaNueva);
    }
    m_lista->setRedibujar(true);
    m_cargadas = true;
}

bool PanelPlantillas::proPanelPlantillas_Guardar(const QString &inArchivo)
{
    const QString carpeta = data::sesion().ZUVGLvCarpetaPlantillas;
    auto fallo = [&](const QString &descripcion) {
        core::proErrorRegistrar(data::Errores::kAccesoArchivo, descripcion, "Clinara",
                                kVentanaEstructuras, "proPanelPlantillas_Guardar",
                                data::sesion().ZUVGLvUsuarioNombre, inArchivo, window(), true);
        return false;
    };
    // Only a file of the templates folder itself is ever written; a link
    // there would have the save replace whatever it points at.
    const QFileInfo destino(inArchivo);
    if (destino.isSymLink()) {
        ui::Mensajes::informar(window(),
                               "La plantilla no se guardó: el archivo " + inArchivo +
                                   " es un enlace a otro archivo, y no se escribe a través de un "
                                   "enlace. Guárdela con otro nombre.",
                               ui::IconoMensaje::Critico);
        // "Guardar" then asks for that other name, the page as it is.
        if (m_modo == 2)
            soltarNombre();
        return false;
    }
    // Only a template of this structure is written over. Another
    // workstation may have put another structure's template, a file the
    // reader does not take, or a folder or pipe under this name since the
    // page was shown: kept, and said why.
    QStringList actuales;
    QString ajena;
    if (destino.exists() && !(ajena = leerPlantillaDe(inArchivo, m_anfitrion.documentoInterno(),
                                                      m_anfitrion.documentoTitulo(), &actuales))
                                 .isEmpty()) {
        ui::Mensajes::informar(window(), "La plantilla no se guardó. " + ajena,
                               ui::IconoMensaje::Critico);
        if (m_modo == 2)
            soltarNombre();
        return false;
    }
    if (carpeta.isEmpty() ||
        QDir::cleanPath(destino.absolutePath()) != QDir::cleanPath(QDir(carpeta).absolutePath()) ||
        destino.isSymLink() ||
        (destino.exists() && destino.canonicalPath() != QFileInfo(carpeta).canonicalFilePath()))
        return fallo("Error de acceso a la ruta o el archivo");
    PaginaDiseno &pagina = m_anfitrion.paginaDiseno();
    // A value the page shows but no line could keep is named, as the
    // record-entry page's "Guardar" names it, instead of written empty.
    if (const QStringList sinNumero = pagina.valoresSinNumero(); !sinNumero.isEmpty()) {
        ui::Mensajes::informar(window(), "La plantilla no se guardó. " + sinNumero.join(' '),
                               ui::IconoMensaje::Exclamacion);
        return false;
    }
    QList<ControlCampo> campos;
    // Indexes without controls (hidden fields) are simply not there.
    for (int i : pagina.indices())
        if (i > 0)
            campos << pagina.campo(i);
    const EscrituraPlantilla e = lineasPlantilla(m_anfitrion.documentoInterno(), campos);
    if (!e.ok) {
        ui::Mensajes::informar(window(),
                               "La plantilla no se guardó: el campo '" +
                                   data::Texto::recortado(e.campo) +
                                   "' tiene un carácter que el archivo no admite",
                               ui::IconoMensaje::Critico);
        return false;
    }
    const data::Texto::Resultado w =
        data::Texto::escribirLineas(inArchivo, e.lineas, data::Texto::Respaldo::Rechazar);
    if (!w.ok)
        return fallo(w.error);
    return true;
}

bool PanelPlantillas::proPanelPlantillas_Mostrar(const QString &inPlantilla)
{
    if (inPlantilla.isEmpty())
        return false;
    // Read before the page is touched: a template that cannot be shown
    // (changed or gone since it was listed) leaves the page, and what
    // "Guardar" would write over, as they were.
    const QString ruta = rutaPlantilla(data::sesion().ZUVGLvCarpetaPlantillas, inPlantilla);
    QStringList lineas;
    QString motivo;
    // A file of another structure put under this name since the list was
    // drawn is no template of this one: shown, "Guardar" would rewrite it.
    if (ruta.isEmpty() || !(motivo = leerPlantillaDe(ruta, m_anfitrion.documentoInterno(),
                                                     m_anfitrion.documentoTitulo(), &lineas))
                               .isEmpty()) {
        ui::Mensajes::informar(window(),
                               "No se pudo mostrar la plantilla '" +
                                   data::Texto::recortado(inPlantilla) + "'. " + motivo,
                               ui::IconoMensaje::Critico);
        return false;
    }
    m_anfitrion.paginaDiseno().proModulo_Documento_Limpiar();
    // A value no box holds is not on the page: said now, and the file is not
    // written over from this page (guardar), which would lose it.
    m_noPuestos = ponerPlantilla(m_anfitrion.paginaDiseno(), lineas, inPlantilla);
    m_noPuestosDe = m_noPuestos.isEmpty() ? QString() : inPlantilla;
    if (!m_noPuestos.isEmpty())
        ui::Mensajes::informar(window(), textoValoresNoPuestos(inPlantilla, m_noPuestos),
                               ui::IconoMensaje::Exclamacion);
    return true;
}

// ---- the list and its buttons ---------------------------------------------------

void PanelPlantillas::elegirFila(int fila)
{
    if (m_anfitrion.ZUVLCvFormDatosProceso() == 1 || fila < 1)
        return;
    const bool nueva = m_lista->celda(fila, 1) == kFilaNueva;
    m_mostrar->setEnabled(true);
    m_mostrar->setText(nueva ? "Crear" : "Mostrar");
    m_eliminar->setEnabled(!nueva);
}

void PanelPlantillas::soltarLista()
{
    m_mostrar->setEnabled(false);
    m_eliminar->setEnabled(false);
    const QSignalBlocker bloqueo(m_lista);
    m_lista->limpiarSeleccion();
}

bool PanelPlantillas::perderCambios()
{
    return !m_cambios || ui::Mensajes::preguntar(
                             window(),
                             "Oppps!! al parecer esta trabajando en una plantilla. Si muestra "
                             "la plantilla solicitada perderá la información no guardada "
                             "¿desea continuar sin guardar?",
                             ui::IconoMensaje::Exclamacion);
}

void PanelPlantillas::mostrar()
{
    const int fila = m_lista->filaSeleccionada();
    if (fila < 1 || !m_mostrar->isEnabled())
        return;
    if (!m_anfitrion.proFormDatos_Seguir() || !perderCambios())
        return;
    const QString nombre = m_lista->celda(fila, 1);
    if (nombre == kFilaNueva) {
        m_anfitrion.paginaDiseno().proModulo_Documento_Limpiar();
        proPanelPlantillas_Nueva();
        return;
    }
    // "Guardar <NOMBRE>" only over a template the page now shows.
    if (proPanelPlantillas_Mostrar(nombre))
        proPanelPlantillas_Seleccionar(nombre);
    else if (m_modo == 2 && m_nombre == nombre)
        // The file the page was shown from has changed or gone since: the
        // page may still be kept under a new name, never written over it.
        soltarNombre();
}

void PanelPlantillas::avisarSinCarpeta()
{
    ui::Mensajes::informar(window(),
                           "La operación que intenta realizar no podrá ser realizada. No se "
                           "tiene acceso a la carpeta 'Plantillas' del computador principal.",
                           ui::IconoMensaje::Critico);
}

void PanelPlantillas::avisarNombreNoValido(const QString &carpeta, const QString &nombre)
{
    const QString motivo = motivoNombrePlantilla(carpeta, nombre);
    ui::Mensajes::informar(window(),
                           motivo.isEmpty()
                               ? QString("Ese nombre de plantilla no es válido")
                               : "Ese nombre de plantilla no es válido: " + motivo + ".",
                           ui::IconoMensaje::Exclamacion);
}

void PanelPlantillas::soltarNombre()
{
    m_modo = 1;
    m_nombre.clear();
    m_guardar->setText("Guardar como nueva plantilla...");
}

void PanelPlantillas::guardar()
{
    if (!m_anfitrion.permitido(data::sesion().ZUVGLvPermisoDocumentosClinicosCrear))
        return;
    const QString carpeta = data::sesion().ZUVGLvCarpetaPlantillas;
    if (m_modo != 0 && carpeta.isEmpty()) {
        avisarSinCarpeta();
        return;
    }
    if (m_modo == 1) {
        const QString elegido =
            ui::plataforma().elegirArchivoGuardar(window(), "Plantilla", carpeta, QString());
        if (elegido.isEmpty())
            return;
        // The name is the file title; the folder the dialog showed is not used.
        QString nombre = QFileInfo(elegido).isAbsolute() ? QFileInfo(elegido).fileName() : elegido;
        if (nombre.endsWith(kExtensionPlantilla, Qt::CaseInsensitive))
            nombre.chop(kExtensionPlantilla.size());
        const QString ruta = rutaPlantilla(carpeta, nombre);
        if (ruta.isEmpty()) {
            avisarNombreNoValido(carpeta, nombre);
            return;
        }
        if (QFileInfo::exists(ruta)) {
            ui::Mensajes::informar(window(),
                                   "Ya existe una plantilla llamada '" +
                                       data::Texto::recortado(nombre) +
                                       "'. Inténtelo de nuevo con otro nombre",
                                   ui::IconoMensaje::Exclamacion);
            return;
        }
        const ui::CursorEspera espera;
        if (proPanelPlantillas_Guardar(ruta)) {
            // A name whose file was deleted elsewhere may still have its row.
            bool listada = false;
            for (int f = 1; f <= m_lista->filas() && !listada; ++f)
                listada = m_lista->celda(f, 1) == nombre;
            if (!listada)
                agregarFila(nombre);
            proPanelPlantillas_Seleccionar(nombre);
        }
    } else if (m_modo == 2) {
        if (m_nombre.isEmpty()) {
            ui::Mensajes::informar(window(),
                                   "Algo sucede, no tengo ninguna plantilla para guardar. "
                                   "Comience de nuevo y seleccione una",
                                   ui::IconoMensaje::Exclamacion);
            return;
        }
        if (const QStringList noPuestos = valoresNoPuestos(); !noPuestos.isEmpty()) {
            ui::Mensajes::informar(window(), textoNoSeGuardaSinValores(m_nombre, noPuestos),
                                   ui::IconoMensaje::Exclamacion);
            // "Guardar" then asks for another name, the page as it is.
            soltarNombre();
            return;
        }
        const QString ruta = rutaPlantilla(carpeta, m_nombre);
        if (ruta.isEmpty()) {
            avisarNombreNoValido(carpeta, m_nombre);
            return;
        }
        const ui::CursorEspera espera;
        if (proPanelPlantillas_Guardar(ruta))
            proPanelPlantillas_Seleccionar(m_nombre);
    }
}

void PanelPlantillas::eliminar()
{
    const int fila = m_lista->filaSeleccionada();
    if (fila < 1 || !m_eliminar->isEnabled())
        return;
    if (!m_anfitrion.permitido(data::sesion().ZUVGLvPermisoDocumentosClinicosCrear))
        return;
    const QString nombre = m_lista->celda(fila, 1);
    if (!perderCambios() ||
        !ui::Mensajes::preguntar(window(),
                                 "¿Estás seguro de ELIMINAR la plantilla '" +
                                     data::Texto::recortado(nombre).toUpper() + "'?",
                                 ui::IconoMensaje::Exclamacion))
        return;
    // The file goes first: a row is only taken away once its file is gone.
    const QString carpeta = data::sesion().ZUVGLvCarpetaPlantillas;
    // A folder out of reach (a share offline for a moment) hides the file:
    // its row is not taken for a deleted one.
    if (carpeta.isEmpty() || !QFileInfo(carpeta).isDir()) {
        avisarSinCarpeta();
        return;
    }
    const QString ruta = rutaPlantilla(carpeta, nombre);
    // Another structure's template put under this name since the list was
    // drawn is not this row's: kept, and said. A file no road can read, or
    // whose first line names no structure, goes as asked.
    if (!ruta.isEmpty() && QFileInfo(ruta).isFile()) {
        QStringList actuales;
        const QString ajena = leerPlantillaDe(ruta, m_anfitrion.documentoInterno(),
                                              m_anfitrion.documentoTitulo(), &actuales);
        // Lines read (none when the file could not be) that name a structure.
        if (!ajena.isEmpty() && nombraUnaEstructura(actuales)) {
            ui::Mensajes::informar(window(), "La plantilla no se eliminó. " + ajena,
                                   ui::IconoMensaje::Critico);
            return;
        }
    }
    // A link left dangling under the name goes with its row.
    const QFileInfo bajoElNombre(ruta);
    if (ruta.isEmpty() ||
        ((bajoElNombre.exists() || bajoElNombre.isSymLink()) && !QFile::remove(ruta))) {
        ui::Mensajes::informar(window(), "No se pudo eliminar la plantilla '" + nombre + "'",
                               ui::IconoMensaje::Critico);
        return;
    }
    {
        const QSignalBlocker bloqueo(m_lista);
        m_lista->removeRow(fila - 1);
        m_lista->limpiarSeleccion();
    }
    m_mostrar->setText("Mostrar");
    m_mostrar->setEnabled(false);
    m_eliminar->setEnabled(false);
    m_anfitrion.paginaDiseno().proModulo_Documento_Limpiar();
    proPanelPlantillas_Nueva();
}

} // namespace structures
