/*
 * Runs a catalogue window: a searchable list, an edit form and a bar with add, delete and save
 * buttons. The model's process number says what the form holds: 0 nothing, 1 a new record, 2 a
 * stored one, whose row as read is kept in m_fila. Picking a row, taking a duplicate offer and
 * saving lead to proFormDatos_Mostrar, which reads the record again. Saving and deleting first
 * check, inside their transaction, that the held row still stands. What differs between catalogues
 * is left to hooks such as llenar, escribir and borrar, and the fields must be added before
 * proUI_Inicializar runs.
 */
#include "admin/VentanaCatalogo.h"

#include "core/ErrorRegistro.h"
#include "core/OfertaRepetido.h"
#include "core/PreguntaCambios.h"
#include "core/RegistroAusente.h"
#include "core/Textos.h"
#include "data/Bd.h"
#include "data/Errores.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"
#include "ui/Aspecto.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/CursorEspera.h"
#include "ui/FocoCampos.h"
#include "ui/Fuentes.h"
#include "ui/Iconos.h"
#include "ui/Mensajes.h"
#include "ui/Propiedades.h"
#include "ui/Rejilla.h"
#include "ui/Twips.h"

#include <QFocusEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSqlRecord>
#include <QTimer>

namespace admin
{

namespace
{

using namespace ui::campo;

// Text colour of the list rows whose flag is off.
constexpr ui::ColorVB kTextoInactivo = ui::paleta::kPlata;

QFrame *marcoCatalogo(QWidget *padre, const char *nombre)
{
    auto *f = new QFrame(padre);
    f->setObjectName(nombre);
    return f;
}

} // namespace

// Builds the controls and their connections only: sizes and colours come from disponer, icons and
// data from proUI_Inicializar. m_fila starts with the table name and no values, so it stands for
// no record yet.
VentanaCatalogo::VentanaCatalogo(const ParametrosCatalogo &parametros, QWidget *padre)
    : VentanaSecundaria(padre), m_modelo(parametros), m_fila(parametros.tabla)
{
    setObjectName(parametros.ventana);
    setDescartarApostrofo(true);
    setMantenerMarco(true);
    botonCerrar()->setToolTip("Ctrl + Q");

    m_listaFrm = marcoCatalogo(this, "ListaDatosFRM");
    m_lista = new ui::Rejilla(m_listaFrm);
    m_lista->setObjectName("ListaDatos");
    m_buscarFrm = marcoCatalogo(this, "ListaDatosBuscarFRM");
    // Created before the search box because later siblings are stacked on top: the other way round
    // the frame would cover the text.
    m_buscarMarco = marcoCatalogo(m_buscarFrm, "ListaDatosBuscarMCO");
    ui::colorBorde(m_buscarMarco, kBordeReposo);
    m_buscar = new QLineEdit(m_buscarFrm);
    m_buscar->setObjectName("ListaDatosBuscarTXT");
    m_buscar->setMaxLength(50);
    m_buscar->setToolTip("Ctrl + B");
    m_buscar->setFrame(false);
    m_buscarBorrar = ui::boton(m_buscarFrm, "ListaDatosBuscarBTN", QString());
    m_buscarBorrar->hide();
    m_botonAgregar = ui::boton(this, "BotonAgregar", "Agregar");
    m_botonAgregar->setToolTip("Ctrl + A");
    m_botonEliminar = ui::boton(this, "BotonEliminar", "Eliminar");
    m_botonEliminar->setToolTip("Ctrl + E");
    m_botonGuardar = ui::boton(this, "BotonGuardar", "Guardar");
    m_botonGuardar->setToolTip("Ctrl + G");
    // The bar's buttons take no focus: a click leaves the field being typed in
    // as it is, and the save checks it.
    for (ui::BotonPlano *b : {m_botonAgregar, m_botonEliminar, m_botonGuardar}) {
        // The buttons stay disabled until proUI_Inicializar and the form methods have asked for
        // the user's rights.
        b->setEnabled(false);
        b->setFocusPolicy(Qt::NoFocus);
    }

    // Filters on the trimmed text, so typing only spaces lists everything and keeps the erase
    // button hidden.
    connect(m_buscar, &QLineEdit::textChanged, this, [this](const QString &t) {
        const ui::CursorEspera espera;
        proUI_ListaDatosFiltrar(t.trimmed());
        m_buscarBorrar->setVisible(!t.trimmed().isEmpty());
    });
    connect(m_buscarBorrar, &QPushButton::clicked, this, [this] {
        // Clearing a non-empty box emits textChanged, and the handler above then lists every row
        // again.
        m_buscar->clear();
        m_buscar->setFocus();
        m_buscarBorrar->hide();
    });
    connect(m_lista, &ui::Rejilla::seleccionCambiada, this,
            [this](int fila, int) { elegirFila(fila); });
    // Unsaved changes are settled first, since proFormDatos_Nuevo empties the form without asking.
    connect(m_botonAgregar, &QPushButton::clicked, this, [this] {
        const ui::CursorEspera espera;
        if (proFormDatos_ConfirmarSalida())
            proFormDatos_Nuevo();
    });
    connect(m_botonEliminar, &QPushButton::clicked, this, [this] {
        const ui::CursorEspera espera;
        proFormDatos_Eliminar();
    });
    connect(m_botonGuardar, &QPushButton::clicked, this, [this] {
        const ui::CursorEspera espera;
        if (proFormDatos_Guardar())
            proUI_ListaDatosCargarBD();
    });
}

VentanaCatalogo::~VentanaCatalogo() = default;

QString VentanaCatalogo::cadena() const
{
    return data::sesion().ZUVGLvConexionDatos;
}

// Adds a field to three parallel lists, so index i in m_titulos, m_textos and m_bordes is the same
// field. Field numbers start at 1: the first field added is number 1 and sits at index 0. The
// order of the calls therefore fixes the numbers that campoClave, campoEstado and the claves
// entries refer to. From here on each text change passes through marcarCambio.
void VentanaCatalogo::agregarCampo(QLabel *titulo, QLineEdit *texto, QFrame *borde)
{
    const int n = m_textos.size() + 1;
    titulo->setObjectName(ui::nombreArreglo("ItemTitulo", n));
    texto->setObjectName(ui::nombreArreglo("ItemText", n));
    borde->setObjectName(ui::nombreArreglo("ItemBorde", n));
    m_titulos.append(titulo);
    m_textos.append(texto);
    m_bordes.append(borde);
    ui::colorBorde(borde, kBordeReposo);
    connect(texto, &QLineEdit::textChanged, this, [this] { marcarCambio(); });
}

// Lets a write hook refuse with a message for the user. The text is also kept in m_rechazo, which
// guardar and proFormDatos_Eliminar empty before their transaction and look at after a failure:
// when it is set they show it and do not register an error.
data::ResultadoBd VentanaCatalogo::rechazar(const QString &mensaje)
{
    m_rechazo = mensaje;
    data::ResultadoBd r;
    r.error.numero = data::Errores::kAplicacion;
    r.error.descripcion = mensaje;
    return r;
}

// Builds a field and registers it through the other overload. All measures are twips from the
// title's corner: with x 5400 and y 1200 the title takes 1200 to 1440, the frame 1440 to 2040, and
// the entry starts at 5520, 1590. A limite of 0 or less keeps Qt's own maximum length. QLineEdit
// does not take ownership of the validator, so the caller must keep it alive; null means no check.
QLineEdit *VentanaCatalogo::agregarCampo(const QString &titulo, int x, int y, int anchoBorde,
                                         int anchoTexto, int limite, bool requerido,
                                         const QValidator *validador)
{
    // The frame comes before the entry so that the entry is stacked above its white background.
    auto *borde = new QFrame(this);
    ui::Twips::colocar(borde, x, y + 240, anchoBorde, 600);
    auto *entrada = new QLineEdit(this);
    ui::Twips::colocar(entrada, x + 120, y + 390, anchoTexto, 345);
    entrada->setFrame(false);
    entrada->setFont(ui::fuente("Open Sans", 11.25));
    QPalette p = entrada->palette();
    p.setColor(QPalette::Text, ui::vbColor(ui::paleta::kGrisPizarra));
    p.setColor(QPalette::Base, ui::vbColor(ui::paleta::kBlanco));
    entrada->setPalette(p);
    if (limite > 0)
        entrada->setMaxLength(limite);
    entrada->setValidator(validador);
    auto *etiqueta = new QLabel(titulo, this);
    ui::Twips::colocar(etiqueta, x, y, anchoBorde, 240);
    etiqueta->setFont(ui::fuente("Open Sans Semibold", 8.25, true));
    etiqueta->setBuddy(entrada);
    // Puts the required mark on the title itself: proFormDatos_Validar and proFormDatos_Habilitar
    // read it back from there, so no separate list of required fields is kept.
    ui::marcarRequerido(etiqueta, requerido);
    ui::fondoBlanco(borde);
    agregarCampo(etiqueta, entrada, borde);
    return entrada;
}

// Paints the background and also leaves the colour in the BackColor property, where it can be read
// back as a number.
void VentanaCatalogo::pintarFondo(QWidget *w, ui::ColorVB color)
{
    ui::fondo(w, color);
    w->setProperty("BackColor", qint64(color));
}

// Places the shared controls for a window of the given size in twips. The button bar takes the
// lowest 1080 and the list fills the space from 600 down to it: with alto 9000 the bar starts at
// 7920 and the list is 7320 high.
void VentanaCatalogo::disponer(const QString &titulo, int ancho, int alto)
{
    setTitulo(titulo);
    setTamanoTwips(ancho, alto);
    setFont(ui::fuente("Open Sans Light", 9.75));
    pintarFondo(this, ui::paleta::kCasiBlanco);
    barraTitulo()->titulo()->setFont(ui::fuente("Open Sans Semibold", 11.25, true));
    const int arribaBarra = alto - 1080;
    ui::Twips::colocar(m_listaFrm, 0, 600, 5100, arribaBarra - 600);
    ui::Twips::colocar(m_lista, 0, 0, 5100, arribaBarra - 600);

    auto *barra = new QFrame(this);
    barra->setObjectName("BarraBotones");
    pintarFondo(barra, ui::paleta::kGrisPizarra);
    ui::Twips::colocar(barra, 0, arribaBarra, ancho, 1080);

    ui::Twips::colocar(m_buscarFrm, 180, arribaBarra + 240, 4620, 630);
    pintarFondo(m_buscarFrm, ui::paleta::kBlanco);
    ui::Twips::colocar(m_buscarMarco, 0, 0, 4620, 630);
    ui::Twips::colocar(m_buscar, 150, 120, 3975, 390);
    m_buscar->setFont(ui::fuente("Open Sans", 14.25));
    ui::Twips::colocar(m_buscarBorrar, 4320, 195, 195, 225);
    m_buscarBorrar->setColores(ui::vbColor(ui::paleta::kBlanco), ui::vbColor(ui::paleta::kBlanco),
                               ui::vbColor(ui::paleta::kNegro), ui::vbColor(ui::paleta::kNegro));
    // The bar was created after the search box and the buttons, so it would hide them unless they
    // are raised above it.
    m_buscarFrm->raise();

    const struct {
        ui::BotonPlano *boton;
        int izquierda;
    } botones[] = {{m_botonAgregar, 5520}, {m_botonEliminar, 7845}, {m_botonGuardar, ancho - 2610}};
    for (const auto &b : botones) {
        ui::Twips::colocar(b.boton, b.izquierda, arribaBarra + 240, 2175, 600);
        b.boton->setColores(ui::vbColor(ui::paleta::kPizarraBoton),
                            ui::vbColor(ui::paleta::kPizarraEncima),
                            ui::vbColor(ui::paleta::kBlanco), ui::vbColor(ui::paleta::kBlanco));
        b.boton->setColorTextoDeshabilitado(ui::vbColor(ui::paleta::kGrisApagado));
        b.boton->setFont(ui::fuente("Open Sans Semibold", 9.75));
        b.boton->raise();
    }
}

// Installs the window's factory behind an access flag of the session. The pointer to the member is
// captured, not its value, so the flag is read each time the factory runs and follows the user
// then in session. Without access the user is told and the factory gives null, so `crear` is not
// called.
void VentanaCatalogo::registrarConAcceso(core::CodigoVentana codigo, bool data::Sesion::*acceso,
                                         const std::function<QDialog *(QWidget *)> &crear)
{
    core::instalarVentana(codigo, [acceso, crear](QWidget *padre) -> QDialog * {
        if (!(data::sesion().*acceso)) {
            ui::Mensajes::informar(padre, core::kSinPermiso, ui::IconoMensaje::Exclamacion);
            return nullptr;
        }
        return crear(padre);
    });
}

// Takes the picture that shows and toggles the state. Must not be null, and has to be set before
// proUI_Inicializar for the picture to get its cursor. A catalogue that skips this call has no
// picture, which is why the other methods test m_imagenEstado.
void VentanaCatalogo::setImagenEstado(QLabel *imagen)
{
    m_imagenEstado = imagen;
    imagen->setObjectName(ui::nombreArreglo("ItemImagen", m_modelo.parametros().campoEstado));
}

// The text a field had when its record was loaded, whatever has been typed since. Here only the
// fields listed in claves are given one, so campoClave and campoNombre need to be among them.
// Empty when the field does not exist or its record has been dropped.
QString VentanaCatalogo::valorCargado(int campo) const
{
    QLineEdit *e = itemText(campo);
    return e ? e->property(ui::kTag).toString() : QString();
}

// Sets the state field's text and picture together, so the two cannot disagree. A changed text
// reaches marcarCambio through textChanged, so callers that fill the form raise m_sinMarcar around
// this call.
void VentanaCatalogo::fijarEstado(bool activo)
{
    const ParametrosCatalogo &p = m_modelo.parametros();
    if (QLineEdit *e = itemText(p.campoEstado))
        e->setText(activo ? p.estadoActivo : p.estadoInactivo);
    if (m_imagenEstado)
        ui::imagen(m_imagenEstado, "ico32x32", activo ? "icoEstadoON" : "icoEstadoOFF");
}

// Turns the first edit by the user into the unsaved state. Nothing happens while m_sinMarcar is
// above 0 (the program itself is filling fields), when the flag is already set, or under process
// 0, where there is no record to save. m_sinMarcar is a counter, not a flag, so marked stretches
// may nest; each increment needs its decrement.
void VentanaCatalogo::marcarCambio()
{
    if (m_sinMarcar == 0 && !m_modelo.cambios() && m_modelo.proceso() != 0)
        proFormDatos_Cambios(true);
}

// ---- set-up and list ----------------------------------------------------------

void VentanaCatalogo::proUI_Inicializar()
{
    for (ui::BotonPlano *b : {m_botonAgregar, m_botonEliminar, m_botonGuardar, m_buscarBorrar})
        b->setCursor(ui::Iconos::cursor());
    ui::imagen(botonCerrar(), "ico24x24", "icoFormClose");
    m_listaFrm->setCursor(ui::Iconos::cursor());
    // Columns are dropped before being added, so that running the set-up again does not double
    // them.
    m_lista->quitarColumnas();
    // The pictures must be in place before the first proUI_ListaDatosFiltrar, which looks up the
    // state icons in them.
    m_lista->setImagenes(ui::Iconos::lista("ico48x48"));
    // Holds each row's key: elegirFila reads it to know which record was chosen.
    m_lista->agregarColumna("DataKey", QString(), Qt::AlignLeft | Qt::AlignVCenter, -1, 0, false);
    m_lista->setColumnaEstirada(m_lista->agregarColumna("DataValue"));
    m_lista->horizontalHeader()->hide();
    ui::imagen(m_buscarBorrar, "ico16x16", "icoErase");
    if (m_imagenEstado)
        m_imagenEstado->setCursor(ui::Iconos::cursor());

    proUI_ListaDatosCargarBD();
    proUI_ListaDatosFiltrar(QString());
    inicializarPropio();

    // With the right to create, the window opens on an empty new record; without it the form stays
    // locked until a row is chosen.
    const Derechos d = derechos();
    m_botonAgregar->setEnabled(d.crear);
    if (d.crear)
        proFormDatos_Nuevo();
    else
        proFormDatos_Habilitar(true);
}

// Refreshes only the model's rows. The grid keeps showing the old ones until
// proUI_ListaDatosFiltrar is called, so the two usually go together.
void VentanaCatalogo::proUI_ListaDatosCargarBD()
{
    data::ErrorBd error;
    if (!m_modelo.cargar(cadena(), &error))
        core::proErrorRegistrar(error, m_modelo.parametros().ventana, "proUI_ListaDatosCargarBD",
                                this);
}

// Reads the list again and shows it whole. The search box is emptied with its signals blocked, so
// the list is filtered once, by the last line, and the erase button has to be hidden here since
// the textChanged handler does not run.
void VentanaCatalogo::listarTodo()
{
    proUI_ListaDatosCargarBD();
    {
        const QSignalBlocker bloqueo(m_buscar);
        m_buscar->clear();
    }
    m_buscarBorrar->hide();
    proUI_ListaDatosFiltrar(QString());
}

// Rebuilds the grid from the model's rows that match `texto`. Filtering gives indexes into the
// model's list, while grid rows count from 1: the match at position 0 goes to row 1. No database
// is read, so it is cheap enough to run at every keystroke.
void VentanaCatalogo::proUI_ListaDatosFiltrar(const QString &texto)
{
    m_lista->setRedibujar(false);
    const QVector<int> filas = m_modelo.filtrar(texto);
    m_lista->setFilas(filas.size());
    // Looked up once, outside the loop, since the same two icons serve every row.
    const int on = m_lista->imagenes().indice("icoEstadoON") - 1;
    const int off = m_lista->imagenes().indice("icoEstadoOFF") - 1;
    const int llave = m_lista->columna("DataKey");
    const int valor = m_lista->columna("DataValue");
    for (int i = 0; i < filas.size(); ++i) {
        const FilaCatalogo &f = m_modelo.lista().at(filas.at(i));
        m_lista->setCelda(i + 1, llave, f.clave);
        m_lista->setCelda(i + 1, valor, f.texto, ui::Rejilla::UnaLineaCentrada,
                          f.bandera ? on : off, f.bandera ? QColor() : ui::vbColor(kTextoInactivo));
    }
    m_lista->setRedibujar(true);
    // The selection is cleared with signals blocked: it belongs to the refill and is no choice
    // made by the user.
    const QSignalBlocker bloqueo(m_lista);
    m_lista->limpiarSeleccion();
}

// Loads the record of the row picked, after settling unsaved changes. Rows of 0 or less are no
// record and are ignored.
void VentanaCatalogo::elegirFila(int fila)
{
    if (fila <= 0)
        return;
    // The key is taken now: saving in the prompt refills the list.
    const QString clave = m_lista->celda(fila, "DataKey");
    if (!proFormDatos_ConfirmarSalida()) {
        // The user stays on the present record, so the selection goes back to it. An empty key is
        // passed for a new record, or for one found gone from the store, as neither has a row in
        // the list.
        m_lista->volverAFilaDe(m_modelo.proceso() == 2 && !m_ausente
                                   ? valorCargado(m_modelo.parametros().campoClave)
                                   : QString());
        return;
    }
    const ui::CursorEspera espera;
    proFormDatos_Mostrar(m_modelo.parametros().columnaClave, clave);
    // A save asked for above relists: the row chosen is the record's, wherever it stands now.
    m_lista->volverAFilaDe(clave);
}

// ---- the form -------------------------------------------------------------------

void VentanaCatalogo::proFormDatos_Limpiar()
{
    // Whatever is loaded next is a different record, so the gone mark of the last one must not
    // outlive it.
    m_ausente = false;
    // Emptying the fields fires textChanged for each one; without this the blank form would count
    // as edited and the user would be asked to save it.
    ++m_sinMarcar;
    for (QLineEdit *e : m_textos)
        e->clear();
    --m_sinMarcar;
    if (m_imagenEstado)
        ui::imagen(m_imagenEstado, "ico32x32", m_modelo.parametros().imagenAlLimpiar);
    limpiarPropio();
}

// Locks the form when inBloquear is true and opens it when false, the reverse of what the name
// suggests. Titles take one of three colours: locked wins over required, and required over
// optional. Frames go back to rest, which also wipes the refusal colour left by
// proFormDatos_Validar.
void VentanaCatalogo::proFormDatos_Habilitar(bool inBloquear)
{
    for (int i = 0; i < m_textos.size(); ++i) {
        m_textos.at(i)->setEnabled(!inBloquear);
        const bool requerido = ui::esRequerido(m_titulos.at(i));
        ui::colorTexto(m_titulos.at(i), inBloquear  ? kTituloBloqueado
                                        : requerido ? kTituloRequerido
                                                    : kTituloOpcional);
        ui::colorBorde(m_bordes.at(i), inBloquear ? kBordeBloqueado : kBordeReposo);
    }
    if (m_imagenEstado)
        m_imagenEstado->setEnabled(!inBloquear);
    habilitarPropio(inBloquear);
}

// Starts a new record under process 1. Nothing is asked about unsaved changes here: callers settle
// them first through proFormDatos_ConfirmarSalida.
void VentanaCatalogo::proFormDatos_Nuevo()
{
    proFormDatos_Limpiar();
    proFormDatos_Habilitar(false);
    // Lets go of the row held before, so that no later check is made against a record no longer on
    // the form.
    m_fila = data::FilaRetenida(m_modelo.parametros().tabla);
    {
        const QSignalBlocker bloqueo(m_lista);
        m_lista->limpiarSeleccion();
    }
    m_botonEliminar->setEnabled(false);
    m_botonGuardar->setEnabled(true);
    // The state and the defaults set by nuevoPropio are not the user's edits.
    ++m_sinMarcar;
    fijarEstado(true);
    nuevoPropio();
    --m_sinMarcar;
    m_modelo.setProceso(1);
    // The first call gives the button its \"Guardar\" caption without the saved icon, and the next
    // line takes back only the flag: the form invites a save, yet leaving it untouched asks
    // nothing. Swapping the two would leave the flag set.
    proFormDatos_Cambios(true);
    m_modelo.setCambios(false);
}

// Keeps the flag, the caption and the icon of the save button in step. Calling setCambios alone
// changes only the flag and leaves the button as it was.
void VentanaCatalogo::proFormDatos_Cambios(bool inCambios)
{
    m_modelo.setCambios(inCambios);
    ui::imagen(m_botonGuardar, "ico16x16", inCambios ? QString() : QStringLiteral("icoSaved"));
    m_botonGuardar->setText(inCambios ? "Guardar" : "Guardado");
}

// Loads one record into the form by its key and makes it the held record. An empty key leaves the
// form as it is. The form is emptied before the read, so unsaved text must have been settled by
// the caller.
void VentanaCatalogo::proFormDatos_Mostrar(const QString &inCampoBuscar,
                                           const QString &inTextoBuscar)
{
    if (inTextoBuscar.isEmpty())
        return;
    const ParametrosCatalogo &p = m_modelo.parametros();
    proFormDatos_Limpiar();
    // Records are looked up by the key column alone.
    data::ResultadoBd r;
    if (inCampoBuscar == p.columnaClave) {
        // Only the columns the window shows are read, and those that tell the
        // record apart (a password's stored form, never shown).
        QStringList nombres = p.columnasMostrar;
        if (!nombres.isEmpty())
            nombres << p.columnasIdentidad;
        // Table and column names cannot be bound as parameters, so they go in as numbered marks
        // and only the key is bound. With four columns the template is \"SELECT %1, %2, %3, %4
        // FROM %5 WHERE %6 = ?\"; with no columnasMostrar it is \"SELECT * FROM %1 WHERE %2 = ?\".
        QStringList marcas;
        for (int i = 1; i <= nombres.size(); ++i)
            marcas << QStringLiteral("%") + QString::number(i);
        const int n = int(nombres.size());
        const QString plantilla =
            QStringLiteral("SELECT ") +
            (marcas.isEmpty() ? QStringLiteral("*") : marcas.join(QStringLiteral(", "))) +
            QStringLiteral(" FROM %") + QString::number(n + 1) + QStringLiteral(" WHERE %") +
            QString::number(n + 2) + QStringLiteral(" = ?");
        // The order must match the marks: the columns first, then the table as n + 1 and the key
        // column as n + 2.
        nombres << p.tabla << p.columnaClave;
        data::Conexion c(cadena());
        r = CatalogoModelo::consultarCon(c, plantilla, nombres, {inTextoBuscar});
        if (!r.ok)
            core::proErrorRegistrar(r.error, p.ventana, "proFormDatos_Mostrar", this);
    }
    if (!r.ok || r.vacio()) {
        // Nothing stored is shown, so nothing may be saved over or deleted.
        quedarSinRegistro();
        if (r.ok) {
            // Gone since the list was read: the list follows the store, and
            // the user is told which record it was.
            QString nombre = inTextoBuscar;
            for (const FilaCatalogo &f : m_modelo.lista())
                if (f.clave == inTextoBuscar)
                    nombre = f.texto;
            {
                // Refilled under the row just chosen: no other row is chosen by it.
                const QSignalBlocker bloqueo(m_lista);
                proUI_ListaDatosCargarBD();
                proUI_ListaDatosFiltrar(QString());
            }
            core::avisarRegistroAusente(this,
                                        p.registro + " '" + data::Texto::recortado(nombre) + "'");
        }
        mostradoPropio();
        return;
    }
    const Derechos d = derechos();
    // The process is set before the fields are filled, and m_sinMarcar then keeps the filling from
    // counting as an edit.
    m_modelo.setProceso(2);
    m_botonEliminar->setEnabled(d.eliminar);
    m_botonGuardar->setEnabled(d.editar);
    proFormDatos_Habilitar(!d.editar);
    ++m_sinMarcar;
    llenar(r.filas.first());
    --m_sinMarcar;
    // The key texts are remembered as shown, after llenar, so valorCargado returns what the user
    // saw and not the raw column value.
    for (const CampoClave &k : p.claves)
        itemText(k.campo)->setProperty(ui::kTag, itemText(k.campo)->text());
    // The record as stored: what a save over it or its deletion must still find.
    m_fila = filaLeida(r.filas.first());
    proFormDatos_Cambios(false);
    mostradoPropio();
}

// Keeps the key and identity columns of the row as read. They come from the record and not from
// the form, so later typing does not alter what is compared. Both sets of columns must be among
// those selected by proFormDatos_Mostrar.
data::FilaRetenida VentanaCatalogo::filaLeida(const QSqlRecord &registro) const
{
    const ParametrosCatalogo &p = m_modelo.parametros();
    data::FilaRetenida fila(p.tabla);
    for (const CampoClave &k : p.claves)
        fila.con(k.columna, registro.value(k.columna));
    for (const QString &columna : p.columnasIdentidad)
        fila.con(columna, registro.value(columna));
    return fila;
}

// Leaves the form with no stored record: a new one when the user may create, otherwise an empty
// locked form under process 0. The loaded keys and the held row are dropped first, so neither path
// can save over or delete the former record.
void VentanaCatalogo::quedarSinRegistro()
{
    for (const CampoClave &k : m_modelo.parametros().claves)
        itemText(k.campo)->setProperty(ui::kTag, QString());
    m_fila = data::FilaRetenida(m_modelo.parametros().tabla);
    if (derechos().crear) {
        proFormDatos_Nuevo();
        return;
    }
    proFormDatos_Limpiar();
    proFormDatos_Habilitar(true);
    m_modelo.setProceso(0);
    m_botonEliminar->setEnabled(false);
    m_botonGuardar->setEnabled(false);
    proFormDatos_Cambios(false);
}

// ---- checks -----------------------------------------------------------------------

bool VentanaCatalogo::proFormDatos_Validar()
{
    // Without an open process there is nothing to save, and the user is told so before any field
    // is judged.
    if (!m_modelo.abierto()) {
        ui::Mensajes::informar(this, core::kSinProceso, ui::IconoMensaje::Exclamacion);
        return false;
    }
    // The loop does not stop at the first blank field, so all missing required fields are marked
    // in one pass.
    bool completo = true;
    for (int i = 0; i < m_textos.size(); ++i) {
        if (ui::esRequerido(m_titulos.at(i)) && m_textos.at(i)->text().trimmed().isEmpty()) {
            ui::colorBorde(m_bordes.at(i), kBordeRechazo);
            completo = false;
        }
    }
    // Run even when a required field is blank, so the catalogue's own check is made in the same
    // attempt.
    const bool propio = validarPropio();
    return completo && propio;
}

// Tells the user that `clave` already exists and offers to open that record. Taking the offer
// replaces the form's content and looks for the row in the list; listarTodo is handed over for
// that, since it empties the search box. The key is captured by value because it has to last until
// the offer is answered.
bool VentanaCatalogo::avisarRepetido(const QString &clave, QLineEdit *campo)
{
    return core::ofrecerRepetido(this, campo, [this, clave] {
        proFormDatos_Mostrar(m_modelo.parametros().columnaClave, clave);
        m_lista->mostrarFilaDe(clave, [this] { listarTodo(); });
    });
}

// Looks for another record with the same value in a key column and deals with the outcome. True
// lets the user leave the field, false holds them there. Under process 2 the held row is passed
// along so that a record is not taken for its own duplicate.
bool VentanaCatalogo::proFormDatos_ValidarRepetidos(const QString &inCampo, const QString &inValor,
                                                    const QString &inValorActual)
{
    QString clave;
    data::ErrorBd error;
    CatalogoModelo::Repetido r;
    bool ausente = false;
    {
        // The connection lives only in this block, so it is closed before any message waits for
        // the user.
        data::Conexion c(cadena());
        r = c.abierta() ? m_modelo.buscarRepetido(c, inCampo, inValor,
                                                  m_modelo.proceso() == 2 ? &m_fila : nullptr,
                                                  &clave, &error)
                        : CatalogoModelo::Repetido::Error;
        if (!c.abierta())
            error = c.error();
        // The row found may be the held record itself, changed elsewhere and
        // so no longer excluded: it is gone as read, and nothing is offered
        // in its place (taking the offer would drop what was typed).
        if (r == CatalogoModelo::Repetido::Si && m_modelo.proceso() == 2) {
            const data::ResultadoBd sigue = m_fila.leer(c, m_modelo.parametros().columnaClave);
            ausente = sigue.ok && sigue.vacio();
        }
    }
    if (ausente) {
        registroAusente();
        // True although the record is gone: the user has already been told, and sending the focus
        // back to the field would not help.
        return true;
    }
    if (r == CatalogoModelo::Repetido::Error) {
        core::proErrorRegistrar(error, m_modelo.parametros().ventana,
                                "proFormDatos_ValidarRepetidos", this);
        return false;
    }
    // Leaving the field, its own check gives it the focus back; the users
    // window's save asks here before a new account's password, the focus
    // staying where it is.
    if (r == CatalogoModelo::Repetido::Si)
        return avisarRepetido(clave, nullptr);
    return true;
}

// Check made when a field is left. Blank text passes, as proFormDatos_Validar answers for required
// fields, and so does a field not listed in claves. Otherwise the trimmed text is looked up in
// that field's column.
bool VentanaCatalogo::validarClave(int campo)
{
    QLineEdit *e = itemText(campo);
    const QString t = e->text().trimmed();
    if (t.isEmpty() || !m_modelo.abierto())
        return true;
    for (const CampoClave &k : m_modelo.parametros().claves) {
        if (k.campo == campo) {
            const ui::CursorEspera espera;
            return proFormDatos_ValidarRepetidos(k.columna, t, valorCargado(campo));
        }
    }
    return true;
}

// True when the form may be left: nothing has changed, or the user's answer allows it. It can run
// a whole save, so the list, the record and the process may be different when it returns; values
// needed afterwards should be read before calling.
bool VentanaCatalogo::proFormDatos_ConfirmarSalida()
{
    return !m_modelo.cambios() ||
           core::confirmarSalidaConCambios(
               this, [this] { return guardar(); }, [this] { m_modelo.setCambios(false); });
}

// ---- saving and deleting ---------------------------------------------------------

bool VentanaCatalogo::proFormDatos_Guardar()
{
    return guardar() == core::ResultadoGuardar::Guardado;
}

// Saves the form in a fixed order: protection, rights, field checks, antesDeEscribir, then a
// transaction that checks the held row, looks for duplicates and writes. The result tells a
// leaving window whether it may go on. Detenido is returned when the record has gone and the user
// already knows.
core::ResultadoGuardar VentanaCatalogo::guardar()
{
    constexpr core::ResultadoGuardar kNoGuardado = core::ResultadoGuardar::NoGuardado;
    const ParametrosCatalogo &p = m_modelo.parametros();
    // A non-empty text is the reason why this record may not be saved; the argument tells saving
    // (false) from deleting (true).
    const QString guarda = protegido(false);
    if (!guarda.isEmpty()) {
        ui::Mensajes::informar(this, guarda, ui::IconoMensaje::Critico);
        return kNoGuardado;
    }
    // The buttons follow the rights, but the save itself is what must not
    // happen without them.
    const Derechos d = derechos();
    // Read once, so the rights check and the steps inside the transaction work from the same
    // process.
    const int proceso = m_modelo.proceso();
    if ((proceso == 1 && !d.crear) || (proceso == 2 && !d.editar)) {
        ui::Mensajes::informar(this, core::kSinPermiso, ui::IconoMensaje::Exclamacion);
        return kNoGuardado;
    }
    m_botonGuardar->setText("verificando...");
    if (!proFormDatos_Validar()) {
        m_botonGuardar->setText("Guardar");
        return kNoGuardado;
    }
    if (!antesDeEscribir()) {
        // It may have shown another record meanwhile: the caption follows the flag.
        proFormDatos_Cambios(m_modelo.cambios());
        return kNoGuardado;
    }
    m_botonGuardar->setText("guardando...");
    // A refusal left by an earlier attempt would otherwise be shown in place of the real error.
    m_rechazo.clear();
    data::ErrorBd error;
    QString repetida;
    int campoRepetido = 0;
    // A key field still holding the focus was never checked: the check runs
    // again where no other save can slip in between.
    const bool ok = data::Bd::transaccion(
        cadena(),
        [&](data::Conexion &c) {
            // The record gone, or become another, is said so before any
            // duplicate: whatever holds its key now is no copy of it.
            if (proceso == 2) {
                const data::ResultadoBd sigue = m_fila.comprobar(c);
                if (!sigue.ok) {
                    error = sigue.error;
                    return false;
                }
            }
            for (const CampoClave &k : p.claves) {
                const QString valor = itemText(k.campo)->text().trimmed();
                if (valor.isEmpty())
                    continue;
                // Only an existing record is excluded from the search; for a new one every row
                // with the value counts. The loop stops at the first key that is repeated or
                // cannot be checked, and nothing is written.
                const CatalogoModelo::Repetido r = m_modelo.buscarRepetido(
                    c, k.columna, valor, proceso == 2 ? &m_fila : nullptr, &repetida, &error);
                if (r == CatalogoModelo::Repetido::Si)
                    campoRepetido = k.campo;
                if (r != CatalogoModelo::Repetido::No)
                    return false;
            }
            const data::ResultadoBd r = escribir(c);
            if (!r.ok)
                error = r.error;
            return r.ok;
        },
        &error);
    if (!ok) {
        m_botonGuardar->setText("Guardar");
        // Failures are told apart from the most specific to the least: a repeated key, a refusal
        // by the catalogue, a record gone, and last an error to register. Field numbers start at
        // 1, so 0 means that no key was repeated.
        if (campoRepetido) {
            avisarRepetido(repetida, itemText(campoRepetido));
            return kNoGuardado;
        }
        if (!m_rechazo.isEmpty()) {
            ui::Mensajes::informar(this, m_rechazo, ui::IconoMensaje::Critico);
            return kNoGuardado;
        }
        // Gone from the store since it was shown: what was typed stays on
        // the form, and the user hears the one gone-record message.
        // Leaving, that message is all: no second one says it was not saved.
        if (error.numero == data::Errores::kSinRegistroActual) {
            registroAusente();
            return core::ResultadoGuardar::Detenido;
        }
        core::proErrorRegistrar(error, p.ventana, "proFormDatos_Guardar", this);
        return kNoGuardado;
    }
    m_botonGuardar->setText("OK");
    data::sesion().pedirRefresco(p.codigo);
    despuesDeGuardar();
    // The saved record is read back, so the form shows what was stored, a new record passes to
    // process 2, and m_fila holds the new values. Without it the next save would be compared with
    // the row as it was before this one.
    proFormDatos_Mostrar(p.columnaClave, claveGuardada());
    proUI_ListaDatosCargarBD();
    proUI_ListaDatosFiltrar(QString());
    return core::ResultadoGuardar::Guardado;
}

// Tells the user that the held record is no longer in the store and refills the list. The form
// keeps what was typed. m_ausente stays set until the form is emptied, and keeps elegirFila from
// looking for a row that no longer exists.
void VentanaCatalogo::registroAusente()
{
    const ParametrosCatalogo &p = m_modelo.parametros();
    m_ausente = true;
    proUI_ListaDatosCargarBD();
    proUI_ListaDatosFiltrar(QString());
    core::avisarRegistroAusente(
        this, p.registro + " '" + data::Texto::recortado(valorCargado(p.campoNombre)) + "'");
}

// Deletes the held record after the user's confirmation. The protection and the rights are checked
// before asking, so nobody confirms a deletion that would then be refused. A record already
// deleted elsewhere ends in the same clean-up as one deleted here.
void VentanaCatalogo::proFormDatos_Eliminar()
{
    const ParametrosCatalogo &p = m_modelo.parametros();
    // The record asked about, as it was read, is the one deleted or nothing.
    const data::FilaRetenida fila = m_fila;
    // With no loaded key there is no stored record to delete.
    if (valorCargado(p.campoClave).isEmpty())
        return;
    const QString guarda = protegido(true);
    if (!guarda.isEmpty()) {
        ui::Mensajes::informar(this, guarda, ui::IconoMensaje::Critico);
        return;
    }
    const Derechos d = derechos();
    if (!d.eliminar) {
        ui::Mensajes::informar(this, core::kSinPermiso, ui::IconoMensaje::Exclamacion);
        return;
    }
    if (!ui::Mensajes::preguntar(this,
                                 "¿Está seguro de eliminar la información de '" +
                                     data::Texto::recortado(valorCargado(p.campoNombre)) + "'?",
                                 ui::IconoMensaje::Exclamacion))
        return;
    m_botonEliminar->setText("eliminando...");
    m_rechazo.clear();
    data::ErrorBd error;
    const bool ok = data::Bd::transaccion(
        cadena(),
        [&](data::Conexion &c) {
            // The record gone, or become another, is said so before any
            // refusal: what holds its key now gives no reason about it.
            data::ResultadoBd r = fila.comprobar(c);
            // The deletion runs only if the row is still as it was read; otherwise the error of
            // that check is the one reported.
            if (r.ok)
                r = borrar(c, fila);
            if (!r.ok)
                error = r.error;
            return r.ok;
        },
        &error);
    if (!ok) {
        m_botonEliminar->setText("Eliminar");
        if (!m_rechazo.isEmpty()) {
            ui::Mensajes::informar(this, m_rechazo, ui::IconoMensaje::Critico);
            return;
        }
        if (error.numero != data::Errores::kSinRegistroActual) {
            core::proErrorRegistrar(error, p.ventana, "proFormDatos_Eliminar", this);
            return;
        }
        // Already deleted elsewhere: said so, and the window ends as after
        // its own delete.
        registroAusente();
    }
    m_botonEliminar->setText("actualizando...");
    // The record is gone: nothing is loaded any more.
    for (const CampoClave &k : p.claves)
        itemText(k.campo)->setProperty(ui::kTag, QString());
    m_fila = data::FilaRetenida(p.tabla);
    proUI_ListaDatosCargarBD();
    proUI_ListaDatosFiltrar(QString());
    if (d.crear) {
        proFormDatos_Nuevo();
    } else {
        proFormDatos_Limpiar();
        proFormDatos_Habilitar(true);
    }
    data::sesion().pedirRefresco(p.codigo);
    m_botonEliminar->setText("Eliminar");
}

// ---- events and keys ----------------------------------------------------------------

void VentanaCatalogo::done(int resultado)
{
    // Closing stops here when the user chooses to stay or the save fails, and the window remains
    // open with its text.
    if (!proFormDatos_ConfirmarSalida())
        return;
    VentanaSecundaria::done(resultado);
}

// Handles the window's keys, returning true for those that go no further. The keypad modifier is
// ignored. Ctrl must be the only modifier for a shortcut to act; Ctrl + Q alone is not handled
// here and reaches the base class.
bool VentanaCatalogo::teclaPrevia(QKeyEvent *evento)
{
    const Qt::KeyboardModifiers mods = evento->modifiers() & ~Qt::KeypadModifier;
    const int tecla = evento->key();
    if (tecla == Qt::Key_Escape)
        return true; // no meaning in a catalogue window
    if (tecla == Qt::Key_F5 && mods == Qt::NoModifier) {
        const ui::CursorEspera espera;
        proUI_ListaDatosCargarBD();
        proUI_ListaDatosFiltrar(QString());
        return true;
    }
    if (mods == Qt::ControlModifier) {
        if (tecla == Qt::Key_B) {
            if (m_buscar->isEnabled())
                m_buscar->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
        ui::BotonPlano *b = tecla == Qt::Key_A   ? m_botonAgregar
                            : tecla == Qt::Key_E ? m_botonEliminar
                            : tecla == Qt::Key_G ? m_botonGuardar
                                                 : nullptr;
        if (b) {
            // A shortcut goes through the button, so it obeys the same enabled state and runs the
            // same code as a click. On a disabled button the key is still consumed.
            if (b->isEnabled())
                b->click();
            return true;
        }
    } else if ((mods & Qt::ControlModifier) &&
               (tecla == Qt::Key_A || tecla == Qt::Key_B || tecla == Qt::Key_E ||
                tecla == Qt::Key_G || tecla == Qt::Key_Q)) {
        return true; // with Shift or Alt as well these letters do nothing
    }
    return VentanaSecundaria::teclaPrevia(evento);
}

// The window sees every event of its controls first (the base class filters
// the whole application), so no control needs a filter of its own.
bool VentanaCatalogo::eventFilter(QObject *objeto, QEvent *evento)
{
    const QEvent::Type tipo = evento->type();
    // The picture works as a switch: releasing the mouse on it reverses the state. Any text other
    // than estadoActivo counts as inactive, so the first click then makes it active. A locked form
    // disables the picture and with it the switch.
    if (objeto == m_imagenEstado && tipo == QEvent::MouseButtonRelease &&
        m_imagenEstado->isEnabled()) {
        const ParametrosCatalogo &p = m_modelo.parametros();
        fijarEstado(itemText(p.campoEstado)->text() != p.estadoActivo);
        marcarCambio();
        return true;
    }
    if (objeto == m_buscar && (tipo == QEvent::FocusIn || tipo == QEvent::FocusOut)) {
        ui::colorBorde(m_buscarMarco, tipo == QEvent::FocusIn ? kBordeFoco : kBordeReposo);
        // Selecting waits for the next turn of the event loop, because the mouse press that gave
        // the focus would place the cursor and undo the selection.
        if (tipo == QEvent::FocusIn)
            QTimer::singleShot(0, m_buscar, &QLineEdit::selectAll);
    }
    if (tipo == QEvent::FocusIn || tipo == QEvent::FocusOut) {
        // An object that is no QLineEdit casts to null, which the list never holds, so it gives -1
        // and is passed over.
        const int i = m_textos.indexOf(qobject_cast<QLineEdit *>(objeto));
        if (i >= 0) {
            QLineEdit *e = m_textos.at(i);
            if (tipo == QEvent::FocusIn) {
                ui::colorBorde(m_bordes.at(i), kBordeFoco);
                QTimer::singleShot(0, e, &QLineEdit::selectAll);
            } else {
                ui::colorBorde(m_bordes.at(i), kBordeReposo);
                // The index counts from 0 and field numbers from 1, hence i + 1. When the check
                // refuses the value the focus goes back to the field, so the user cannot move on
                // with a repeated key.
                if (ui::juzgarAlSalir(e, evento, [this, i] { return validarClave(i + 1); }) ==
                    ui::Salida::Rechazada)
                    ui::volverAlCampo(e);
            }
        }
    }
    // The focus events handled above are also passed on: only the click on the state picture is
    // consumed.
    return VentanaSecundaria::eventFilter(objeto, evento);
}

} // namespace admin
