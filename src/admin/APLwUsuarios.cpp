/*
 * Maintains the accounts of the Usuarios table: their name, their access to this program and the
 * permissions kept in ten text columns. The shared catalogue window drives the work, and this
 * class supplies the table's description, its own controls and its own rules for saving and
 * deleting. The permissions live in m_permisos: clicks, presets and loaded records change that
 * model, and the grid is then repainted from it. A save passes values on through members:
 * antesDeEscribir leaves the first password's hash in m_hashNuevo for escribir, and escribir
 * leaves the signed-in account's new row in m_cuentaPropia for despuesDeGuardar. Changes and
 * deletions of accounts are wrapped in a count of the remaining administrators.
 */
#include "admin/APLwUsuarios.h"

#include "admin/DialogoClaveNueva.h"
#include "admin/NombreCuenta.h"
#include "admin/ReglasEntidades.h"
#include "core/ErrorRegistro.h"
#include "core/InicioSesion.h"
#include "core/Lanzador.h"
#include "core/TextoFecha.h"
#include "core/Textos.h"
#include "data/Bd.h"
#include "data/Clave.h"
#include "data/CuentaRetenida.h"
#include "data/Errores.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"
#include "ui/Aspecto.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/CursorEspera.h"
#include "ui/Fuentes.h"
#include "ui/Mensajes.h"
#include "ui/Plataforma.h"
#include "ui/Propiedades.h"
#include "ui/Rejilla.h"
#include "ui/Twips.h"

#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSqlRecord>

namespace admin
{

namespace
{

// The width follows from the controls' coordinates: the permissions frame starts at 10110 and is
// 6450 wide, so it ends at 16560 and leaves a margin of 300.
constexpr int kUsuAncho = 16860;
constexpr int kUsuAlto = 9840;
constexpr ui::ColorVB kUsuMarco = ui::paleta::kGrisBorde;
constexpr ui::ColorVB kUsuMarcoBloqueado = ui::paleta::kGrisNiebla;
constexpr ui::ColorVB kUsuMarcoRechazo = ui::paleta::kRojoFalta;
constexpr ui::ColorVB kUsuTitulo = ui::paleta::kGrisAzulado;
constexpr ui::ColorVB kUsuTituloBloqueado = ui::paleta::kPlata;
const char *const kUsuAdministrador = core::InicioSesion::kAdministrador;

// The label belongs to `padre`, which deletes it. The height is fixed at 240 twips, so the text
// has to fit on one line.
QLabel *tituloUsu(QWidget *padre, const char *nombre, const QString &texto, int x, int y, int ancho)
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    l->setFont(ui::fuente("Open Sans Semibold", 8.25, true));
    ui::Twips::colocar(l, x, y, ancho, 240);
    return l;
}

// Both scroll bars are off, so rows beyond the grid's height could not be reached with them. Check
// the height of the frames before adding permission rows or raising the row height of 35.
void rejillaUsu(ui::Rejilla *r)
{
    r->setFont(ui::fuente("Open Sans Light", 9.75));
    QPalette p = r->palette();
    p.setColor(QPalette::Base, ui::vbColor(ui::paleta::kBlanco));
    p.setColor(QPalette::Text, ui::vbColor(ui::paleta::kGrisCarbon));
    p.setColor(QPalette::Highlight, ui::vbColor(ui::paleta::kGrisFondo));
    p.setColor(QPalette::HighlightedText, ui::vbColor(ui::paleta::kAzulEnlace));
    r->setPalette(p);
    r->setImagenes(ui::Iconos::lista("ico32x32"));
    r->setAltoFilas(35);
    r->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    r->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// A NULL column counts as false, so an account with no stored AccesoKX is shown as not accessible
// and is not counted as an administrator.
bool verdadero(const QVariant &v)
{
    return !v.isNull() && v.toBool();
}

} // namespace

// The literals hold UTF-8 and accented letters, so they are turned into text with
// QString::fromUtf8 where they are used.
const char *APLwUsuarios::kGuardaAdministrador =
    "¡No puede ser! la información de 'Administrador' no se puede modificar";
// The refusal given by conservandoAdministrador when a change would bring the count of other
// administrators down to zero.
const char *APLwUsuarios::kUltimoAdministrador =
    "¡No puede ser! debe quedar al menos un usuario, además de 'Administrador', que pueda "
    "administrar los usuarios";

// Shared by the two operations that would leave entries without their author: a rename in escribir
// and a deletion in borrar.
QString APLwUsuarios::mensajeAutor(const QString &nombre)
{
    return "¡No puede ser! '" + nombre +
           "' tiene documentos clínicos registrados a su nombre; puedes dejarlo 'No accesible', "
           "pero no eliminarlo ni cambiar su nombre";
}

// Nombre serves as both key and shown text, so field 1 is the key field and the name field at
// once. Renaming an account therefore changes its key, which is why escribir treats a changed name
// separately.
ParametrosCatalogo APLwUsuarios::parametros()
{
    ParametrosCatalogo p;
    p.ventana = "APLwUsuarios";
    p.registro = "la cuenta";
    p.codigo = core::VentanaUsuarios;
    p.tabla = "Usuarios";
    p.columnaClave = "Nombre";
    p.columnaTexto = "Nombre";
    p.columnaBandera = "AccesoKX";
    p.campos = 2;
    p.claves = {{1, "Nombre"}};
    p.campoClave = 1;
    p.campoNombre = 1;
    p.campoEstado = 2;
    // escribir compares field 2 with this same word to decide the stored AccesoKX. If the word
    // changes here alone, accounts are saved as not accessible.
    p.estadoActivo = "Accesible";
    p.estadoInactivo = "No accesible";
    p.imagenAlLimpiar = "icoEstadoOFF";
    p.clavesOcultas = {kUsuAdministrador};
    p.mismaClave = &NombreCuenta::mismoNombre;
    // The permission columns are read along with the name because llenar takes them from the same
    // record to fill the grid.
    p.columnasMostrar = QStringList{"Nombre", "AccesoKX"} + ModeloPermisos::columnas();
    // Read with the rest, never shown: an account is held by its name and its
    // identity (data::filaCuenta()), so that a copy of it given its name
    // meanwhile is another account.
    p.columnasIdentidad = {"Identidad"};
    return p;
}

void APLwUsuarios::registrar()
{
    registrarConAcceso(core::VentanaUsuarios, &data::Sesion::ZUVGLvPermisoUsuariosAcceso,
                       [](QWidget *padre) { return new APLwUsuarios(padre); });
}

APLwUsuarios::APLwUsuarios(QWidget *padre) : VentanaCatalogo(parametros(), padre)
{
    // construir has to run before the set-up, since inicializarPropio works on the grids and
    // buttons it creates. The border covers the whole window, so it is lowered beneath its
    // siblings; otherwise it would lie over them.
    disponer("Usuarios", kUsuAncho, kUsuAlto);
    construir();
    proUI_Inicializar();
    borde()->setGeometry(rect());
    borde()->lower();
}

void APLwUsuarios::construir()
{
    // Field 1, the name; field 2, access to this program, read-only beside its picture.
    const QValidator *texto = ReglasEntidades::validadorTexto(this);
    // These two fields are the ones the rest of the class addresses by number: itemText(1) is the
    // name and itemText(2) the access word.
    agregarCampo("&Nombre", 5550, 960, 4320, 4095, 50, true, texto);
    agregarCampo("Clinara", 10110, 960, 2460, 1635, 0, true, texto)->setReadOnly(true);
    auto *estado = new QLabel(this);
    estado->setAlignment(Qt::AlignCenter);
    ui::Twips::colocar(estado, 11940, 1260, 480, 480);
    setImagenEstado(estado);

    m_gestionarTtl = tituloUsu(this, "GestionarTTL", "Gestionar", 5550, 2070, 4140);
    m_permisosTtl = tituloUsu(this, "PermisosTTL", "Permisos", 10110, 2070, 3000);
    m_todosTtl = tituloUsu(this, "PermisosTodosTTL", "Todos", 14400, 1890, 900);
    m_todosTtl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_gestionarFrm = new QFrame(this);
    m_gestionarFrm->setObjectName("GestionarFRM");
    ui::Twips::colocar(m_gestionarFrm, 5550, 2340, 4140, 6105);
    // The grid is set 15 twips inside its frame on each side (4140 - 30 = 4110, 6105 - 30 = 6075).
    // The strip left over shows the frame's background as a border, so painting the frame is what
    // colours the border.
    m_gestionarLst = new ui::Rejilla(m_gestionarFrm);
    m_gestionarLst->setObjectName("GestionarLST");
    ui::Twips::colocar(m_gestionarLst, 15, 15, 4110, 6075);
    m_permisosFrm = new QFrame(this);
    m_permisosFrm->setObjectName("PermisosFRM");
    ui::Twips::colocar(m_permisosFrm, 10110, 2340, 6450, 6105);
    m_permisosLst = new ui::Rejilla(m_permisosFrm);
    m_permisosLst->setObjectName("PermisosLST");
    ui::Twips::colocar(m_permisosLst, 15, 15, 6420, 6075);
    for (ui::Rejilla *r : {m_gestionarLst, m_permisosLst})
        rejillaUsu(r);
    for (QFrame *f : {m_gestionarFrm, m_permisosFrm})
        pintarFondo(f, kUsuMarco);

    m_botonTodos = ui::boton(this, "BotonPermisosTodos", QString());
    m_botonTodos->setToolTip("Todos");
    ui::Twips::colocar(m_botonTodos, 15360, 1710, 600, 600);
    m_botonNinguno = ui::boton(this, "BotonPermisosNinguno", QString());
    m_botonNinguno->setToolTip("Ninguno");
    ui::Twips::colocar(m_botonNinguno, 15960, 1710, 600, 600);
    for (ui::BotonPlano *b : {m_botonTodos, m_botonNinguno}) {
        b->setColores(ui::vbColor(ui::paleta::kCasiBlanco), ui::vbColor(kUsuMarco),
                      ui::vbColor(ui::paleta::kNegro), ui::vbColor(ui::paleta::kNegro));
        // Without a focus policy, a click on these buttons leaves the keyboard focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
    }

    // Qt counts cells from 0 and the handlers count from 1: a click on the first row's \"Crear\"
    // cell arrives as (0, 1) and is passed on as (1, 2).
    connect(m_permisosLst, &QTableWidget::cellClicked, this,
            [this](int fila, int columna) { permisosClic(fila + 1, columna + 1); });
    connect(m_gestionarLst, &QTableWidget::cellClicked, this,
            [this](int fila, int columna) { gestionarClic(fila + 1, columna + 1); });
    connect(m_botonTodos, &QPushButton::clicked, this, [this] {
        // The session's right is asked at each click, because the buttons' enabled state follows
        // the form being locked and not this right.
        if (!permisosEditables())
            return;
        proUI_PermisosPredefinir("Todos");
        marcarCambioPermisos();
    });
    connect(m_botonNinguno, &QPushButton::clicked, this, [this] {
        if (!permisosEditables())
            return;
        proUI_PermisosPredefinir("Ninguno");
        marcarCambioPermisos();
    });
}

// The values are matched by position: create, edit, delete. Swapping two of them would still
// compile and would grant the wrong right.
VentanaCatalogo::Derechos APLwUsuarios::derechos() const
{
    const data::Sesion &s = data::sesion();
    return {s.ZUVGLvPermisoUsuariosCrear, s.ZUVGLvPermisoUsuariosEditar,
            s.ZUVGLvPermisoUsuariosEliminar};
}

bool APLwUsuarios::permisosEditables() const
{
    return data::sesion().ZUVGLvPermisosEditables;
}

// ---- the grids ------------------------------------------------------------------------

void APLwUsuarios::inicializarPropio()
{
    const ui::ListaImagenes &iconos = ui::Iconos::lista("ico32x32");
    // The icon numbers are stored one below what indice() returns, which is the form setCelda
    // takes; pintarPermisos uses -1 for a cell without a picture.
    ZUVCATvIconoON = iconos.indice("icoEstadoON") - 1;
    ZUVCATvIconoOFF = iconos.indice("icoEstadoOFF") - 1;
    ZUVCATvIconoOX = iconos.indice("icoEstadoOX") - 1;

    m_gestionarFrm->setCursor(ui::Iconos::cursor());
    // The old columns are removed first, so running the set-up again does not add a second set.
    m_gestionarLst->quitarColumnas();
    m_gestionarLst->setColumnaEstirada(m_gestionarLst->agregarColumna("Ítem"));
    m_gestionarLst->horizontalHeader()->hide();
    m_permisosFrm->setCursor(ui::Iconos::cursor());
    m_permisosLst->quitarColumnas();
    const Qt::Alignment centro = Qt::AlignCenter;
    // The order of the columns is part of the logic: pintarPermisos writes right number d into
    // column d, and a click passes its column number to the model. \"Acceso\" is column 1 and also
    // carries the row's label.
    m_permisosLst->agregarColumna("Acceso", "Acceso", Qt::AlignLeft | Qt::AlignVCenter, -1, 150);
    for (const char *d : {"Crear", "Editar", "Eliminar", "Imprimir"})
        m_permisosLst->agregarColumna(d, d, centro, -1, 60);
    // Two hidden columns keep each row's mask and the name of its database column;
    // proUI_PermisosCargar fills them as cells 6 and 7.
    m_permisosLst->agregarColumna("Configuracion", "Configuracion", centro, -1, 0, false);
    m_permisosLst->agregarColumna("CampoNombre", "CampoNombre", centro, -1, 0, false);
    QHeaderView *cabecera = m_permisosLst->horizontalHeader();
    cabecera->show();
    cabecera->setFixedHeight(32);
    cabecera->setSectionsClickable(false);
    cabecera->setSectionResizeMode(QHeaderView::Fixed);

    ui::imagen(m_botonTodos, "ico32x32", "icoEstadoON");
    ui::imagen(m_botonNinguno, "ico32x32", "icoEstadoOFF");
    // The painting below reads both the model and the icon numbers, so these must be set by now.
    // proUI_PermisosCargar also has to come before proUI_PermisosLimpiar, because it gives the
    // grid the rows that are then painted.
    m_permisos.setTodos(true);
    pintarGestionar();
    proUI_PermisosCargar();
    proUI_PermisosLimpiar();
}

// Writes what does not depend on the account shown: the label, mask and column name of each row.
// The icons come later from pintarPermisos.
void APLwUsuarios::proUI_PermisosCargar()
{
    m_permisosLst->setFilas(ModeloPermisos::kFilas);
    for (int f = 1; f <= ModeloPermisos::kFilas; ++f) {
        m_permisosLst->setCelda(f, 1, ModeloPermisos::etiqueta(f), ui::Rejilla::UnaLineaCentrada);
        m_permisosLst->setCelda(f, 6, ModeloPermisos::mascara(f));
        m_permisosLst->setCelda(f, 7, ModeloPermisos::columna(f));
    }
}

// Changes the model and repaints without marking the form as changed, so it can be used while
// clearing or setting up the window.
void APLwUsuarios::proUI_PermisosLimpiar()
{
    m_permisos.limpiar();
    pintarPermisos();
}

// Does not report a change itself: the two buttons call marcarCambioPermisos afterwards, while
// nuevoPropio leaves the new form unmarked.
void APLwUsuarios::proUI_PermisosPredefinir(const QString &inPredefinido)
{
    m_permisos.predefinir(inPredefinido);
    pintarPermisos();
}

// Copies the whole model to the grid. Cells without a right are written too, with icon -1, so that
// no picture of the previous account stays behind.
void APLwUsuarios::pintarPermisos()
{
    // Redrawing is held back while the cells are filled and has to be switched on again at the
    // end, so an early return must not be added in between.
    m_permisosLst->setRedibujar(false);
    for (int f = 1; f <= ModeloPermisos::kFilas; ++f) {
        for (int d = 1; d <= ModeloPermisos::kDerechos; ++d) {
            int icono = -1;
            switch (m_permisos.celda(f, d)) {
            case ModeloPermisos::Celda::Concedida:
                icono = ZUVCATvIconoON;
                break;
            case ModeloPermisos::Celda::NoConcedida:
                icono = ZUVCATvIconoOFF;
                break;
            case ModeloPermisos::Celda::NoDisponible:
                icono = ZUVCATvIconoOX;
                break;
            case ModeloPermisos::Celda::Ninguna:
                break;
            }
            // Column 1 shows the right's icon together with the row's label and the colour the
            // model gives it; the other columns hold an icon alone.
            if (d == 1)
                m_permisosLst->setCelda(f, 1, ModeloPermisos::etiqueta(f),
                                        ui::Rejilla::UnaLineaCentrada, icono,
                                        ui::vbColor(m_permisos.colorEtiqueta(f)));
            else
                m_permisosLst->setCelda(f, d, QString(), 0, icono);
        }
    }
    m_permisosLst->setRedibujar(true);
}

void APLwUsuarios::pintarGestionar()
{
    m_gestionarLst->setCelda(1, 1, "TODOS", ui::Rejilla::UnaLineaCentrada,
                             m_permisos.todos() ? ZUVCATvIconoON : ZUVCATvIconoOFF);
}

// Reports the first change and stays quiet after that. While the process is 0 the form is neither
// creating (1) nor editing (2), so nothing is marked.
void APLwUsuarios::marcarCambioPermisos()
{
    if (!ZUVCATvFormDatosCambios() && ZUVLCvFormDatosProceso() != 0)
        proFormDatos_Cambios(true);
}

// The model decides what a click on this cell means. The whole grid is repainted afterwards, so
// the model is free to change more cells than the one clicked.
void APLwUsuarios::permisosClic(int fila, int columna)
{
    if (!permisosEditables() || !m_permisosFrm->isEnabled())
        return;
    m_permisos.clic(fila, columna);
    pintarPermisos();
    marcarCambioPermisos();
}

void APLwUsuarios::gestionarClic(int fila, int columna)
{
    if (!permisosEditables() || !m_gestionarFrm->isEnabled())
        return;
    // The list's one row: a click always turns it on.
    if (fila == 1 && columna == 1) {
        m_permisos.setTodos(true);
        pintarGestionar();
    }
    marcarCambioPermisos();
}

// ---- the window's parts of the shared procedures -------------------------------------------

void APLwUsuarios::limpiarPropio()
{
    m_permisos.setTodos(false);
    pintarGestionar();
    proUI_PermisosLimpiar();
}

// Repainting the frames also removes the red that validarPropio may have left on one of them.
void APLwUsuarios::habilitarPropio(bool inBloquear)
{
    for (QFrame *f : {m_gestionarFrm, m_permisosFrm}) {
        f->setEnabled(!inBloquear);
        pintarFondo(f, inBloquear ? kUsuMarcoBloqueado : kUsuMarco);
    }
    for (QLabel *t : {m_gestionarTtl, m_permisosTtl, m_todosTtl})
        ui::colorTexto(t, inBloquear ? kUsuTituloBloqueado : kUsuTitulo);
    m_botonTodos->setEnabled(!inBloquear);
    m_botonNinguno->setEnabled(!inBloquear);
}

void APLwUsuarios::nuevoPropio()
{
    m_permisos.setTodos(true);
    pintarGestionar();
    proUI_PermisosPredefinir("Especifico");
}

void APLwUsuarios::llenar(const QSqlRecord &registro)
{
    itemText(1)->setText(registro.value("Nombre").toString());
    fijarEstado(verdadero(registro.value("AccesoKX")));
    QStringList textos;
    for (const QString &columna : ModeloPermisos::columnas())
        textos << registro.value(columna).toString();
    m_permisos.cargar(textos);
    pintarPermisos();
}

data::FilaRetenida APLwUsuarios::filaLeida(const QSqlRecord &registro) const
{
    return data::filaCuenta(registro);
}

void APLwUsuarios::mostradoPropio()
{
    m_permisos.setTodos(true);
    pintarGestionar();
}

bool APLwUsuarios::validarPropio()
{
    bool ok = true;
    // Plain letters only, so that no name passes for another in the sign-in
    // list; the name also names the account's signature file.
    const QString nombre = itemText(1)->text().trimmed();
    // Only a changed name is checked, so an account whose stored name does not meet these rules
    // can still have its permissions saved. An empty name is passed over here.
    if (!nombre.isEmpty() && nombreCambiado()) {
        // The account rule comes first and the file name rule is asked only if it passes, so one
        // message is shown at most. An empty `rechazo` means that both accepted the name.
        const QString rechazo = NombreCuenta::valido(nombre) ? data::NombreArchivo::validar(nombre)
                                                             : NombreCuenta::mensaje();
        if (!rechazo.isEmpty()) {
            ui::colorBorde(itemBorde(1), kUsuMarcoRechazo);
            ui::Mensajes::informar(this, rechazo, ui::IconoMensaje::Exclamacion);
            ok = false;
        }
    }
    if (!m_permisos.todos()) {
        pintarFondo(m_gestionarFrm, kUsuMarcoRechazo);
        ok = false;
    }
    return ok;
}

// Outside editing (process 2) the name always counts as changed, so a new account's name is always
// checked. The comparison is exact and untrimmed: \"Ana \" differs from a loaded \"Ana\", although
// claveGuardada trims it later.
bool APLwUsuarios::nombreCambiado() const
{
    return ZUVLCvFormDatosProceso() != 2 || itemText(1)->text() != valorCargado(1);
}

// Returns the refusal, or an empty text when the operation may go on. It looks at the loaded name
// and not at the typed one, so typing another name over \"Administrador\" does not lift the
// protection.
QString APLwUsuarios::protegido(bool eliminando) const
{
    if ((eliminando || ZUVLCvFormDatosProceso() == 2) &&
        valorCargado(1) == QLatin1String(kUsuAdministrador))
        return QString::fromUtf8(kGuardaAdministrador);
    return QString();
}

// ---- saving and deleting -------------------------------------------------------------------

bool APLwUsuarios::antesDeEscribir()
{
    // Drops a hash left by an earlier attempt that was not completed, so it cannot end up in
    // another account. Editing an account then passes straight through, since its password is not
    // part of this save.
    m_hashNuevo.clear();
    if (ZUVLCvFormDatosProceso() != 1)
        return true;
    // A name taken already is told before a password is asked for it.
    if (!proFormDatos_ValidarRepetidos("Nombre", itemText(1)->text().trimmed(), valorCargado(1)))
        return false;
    // A new account gets its first password now; without one nothing is stored.
    DialogoClaveNueva dialogo(this);
    if (ui::plataforma().ejecutar(dialogo) != QDialog::Accepted)
        return false;
    const ui::CursorEspera espera;
    m_hashNuevo = data::Clave::hash(dialogo.clave());
    // An empty hash means that hashing failed. Returning false stops the save here, so no account
    // is stored without a usable password.
    if (m_hashNuevo.isEmpty()) {
        data::ErrorBd e;
        e.numero = data::Errores::kAplicacion;
        e.descripcion = "No se pudo proteger la contraseña.";
        e.fuente = "Clinara";
        core::proErrorRegistrar(e, "APLwUsuarios", "proFormDatos_Guardar", this);
        return false;
    }
    return true;
}

// Counts the accounts other than \"Administrador\" that can manage users. Returns -1 with `error`
// filled when the query fails, which callers must keep apart from a true count of 0.
int APLwUsuarios::administradores(data::Conexion &c, data::ResultadoBd *error) const
{
    const data::ResultadoBd r =
        c.consultar("SELECT AccesoKX, ZUVpermisosUsuarios FROM Usuarios WHERE Nombre <> ?",
                    {QString(kUsuAdministrador)});
    if (!r.ok) {
        *error = r;
        return -1;
    }
    int n = 0;
    for (const QSqlRecord &f : r.filas) {
        bool flags[ModeloPermisos::kDerechos];
        // An account counts if it has access, its permission text can be read, and flags 0 and 2
        // are both set. Of three accounts, one without access, one with an unreadable text and one
        // meeting all conditions, the result is 1.
        if (verdadero(f.value(0)) && data::Permisos::leer(f.value(1).toString(), flags) &&
            flags[0] && flags[2])
            ++n;
    }
    return n;
}

// The ten permission columns in the grid's row order, the order of
// `ModeloPermisos::textos()`.
const char *const kInsertarUsuario =
    "INSERT INTO Usuarios (Nombre, AccesoKX, KXpermisosProfesionales, KXpermisosAdjuntos, "
    "KXpermisosDocumentosClinicos, KXpermisosOcupaciones, KXpermisosConfiguracion, "
    "KXpermisosInformes, ZUVpermisosPacientes, ZUVpermisosEntidades, ZUVpermisosUsuarios, "
    "ZUVpermisosRespaldo, Contraseña, Identidad) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
// Just the assignments: the held row's actualizar() supplies the rest of the statement. The 12
// placeholders take the name, the access and the ten permissions in that order; the insert has 14,
// adding the password hash and the identity at the end.
const char *const kActualizarUsuario =
    "Nombre = ?, AccesoKX = ?, KXpermisosProfesionales = ?, KXpermisosAdjuntos = ?, "
    "KXpermisosDocumentosClinicos = ?, KXpermisosOcupaciones = ?, KXpermisosConfiguracion = ?, "
    "KXpermisosInformes = ?, ZUVpermisosPacientes = ?, ZUVpermisosEntidades = ?, "
    "ZUVpermisosUsuarios = ?, ZUVpermisosRespaldo = ?";

// False means either no documents or a failed query, so the caller must look at `error` before
// relying on it. The query gives one row or none, however many documents there are.
bool APLwUsuarios::tieneDocumentos(data::Conexion &c, const QString &nombre,
                                   data::ResultadoBd *error) const
{
    const data::ResultadoBd r = c.consultar(
        "SELECT 1 AS hay WHERE EXISTS (SELECT 1 FROM Documentos WHERE RegistroUsuario = ?)",
        {nombre});
    if (!r.ok)
        *error = r;
    return r.ok && !r.vacio();
}

data::ResultadoBd
APLwUsuarios::conservandoAdministrador(data::Conexion &c,
                                       const std::function<data::ResultadoBd()> &cambio)
{
    // "Administrador" itself may leave nobody else; anyone else must not.
    if (data::sesion().ZUVGLvUsuarioNombre == QLatin1String(kUsuAdministrador))
        return cambio();
    // For other users the administrators are counted before and after the change, on the same
    // connection, so the second count sees the change.
    data::ResultadoBd fallo;
    const int antes = administradores(c, &fallo);
    if (antes < 0)
        return fallo;
    const data::ResultadoBd r = cambio();
    // If there was no other administrator beforehand, the change did not cause that, and refusing
    // it would block all saving by these users.
    if (!r.ok || antes == 0)
        return r;
    const int despues = administradores(c, &fallo);
    if (despues < 0)
        return fallo;
    // For example, 1 before and 0 after is refused. The change has already run on `c` by then, so
    // the caller has to roll back when it receives this failed result.
    return despues == 0 ? rechazar(QString::fromUtf8(kUltimoAdministrador)) : r;
}

data::ResultadoBd APLwUsuarios::escribir(data::Conexion &c)
{
    const bool nuevo = ZUVLCvFormDatosProceso() == 1;
    const QString anterior = valorCargado(1);
    const QString nombre = claveGuardada();
    // Entries keep their author's name: that account keeps it too.
    if (!nuevo && nombre != anterior) {
        // The error is examined after the answer, because tieneDocumentos also returns false when
        // its query fails.
        data::ResultadoBd fallo;
        if (tieneDocumentos(c, anterior, &fallo))
            return rechazar(mensajeAutor(anterior));
        if (fallo.error.hayError())
            return fallo;
    }
    // The list follows the placeholders of both statements: name, access, then the permissions in
    // the model's order. A new account's two extra values are appended inside the lambda below.
    QVariantList valores{nombre, itemText(2)->text() == QLatin1String("Accesible")};
    for (const QString &t : m_permisos.textos())
        valores << t;
    // The signed-in account's own row, still stored as the session holds it,
    // saved here under its name: the session then holds it as now stored.
    m_cuentaPropia = QSqlRecord();
    bool propia = false;
    if (!nuevo && nombre == anterior && anterior == data::sesion().ZUVGLvUsuarioNombre) {
        // Reads the row through what the session holds of it. An empty result means it is no
        // longer stored that way, so `propia` stays false and the session is not refreshed from
        // this save.
        const data::ResultadoBd sigue = data::cuentaSesion().leer(c, "Nombre");
        if (!sigue.ok)
            return sigue;
        propia = !sigue.vacio();
    }
    // The lambda appends to `valores`, so it must run no more than once; conservandoAdministrador
    // calls it once on each of its paths that reach the change.
    data::ResultadoBd r = conservandoAdministrador(c, [&] {
        if (nuevo) {
            valores << m_hashNuevo << data::nuevaIdentidadCuenta();
            return c.ejecutar(kInsertarUsuario, valores);
        }
        return filaMostrada().actualizar(c, kActualizarUsuario, valores);
    });
    if (r.ok && propia) {
        // The row is read back after writing, so the session receives the values as stored. A
        // failure here fails the whole save.
        const data::ResultadoBd escrita = data::releerCuentaSesion(c, nombre);
        if (!escrita.ok)
            return escrita;
        // Kept aside and not given to the session yet; despuesDeGuardar does that. If no row came
        // back, value(0) yields an empty record, which is skipped there.
        m_cuentaPropia = escrita.filas.value(0);
    }
    if (r.ok)
        m_botonGuardar->setText("guardando profesionales...");
    return r;
}

void APLwUsuarios::despuesDeGuardar()
{
    // The hash is no longer needed once stored, and both members are emptied so that nothing
    // carries over to the next save.
    m_hashNuevo.clear();
    if (!m_cuentaPropia.isEmpty())
        data::sesion().cuentaLeida = m_cuentaPropia;
    m_cuentaPropia = QSqlRecord();
    if (ZUVLCvFormDatosProceso() == 2 && nombreCambiado())
        ui::Mensajes::informar(this,
                               "La información ha sido guardada. ESTE USUARIO debe cerrar sesión "
                               "inmediatamente e iniciar de nuevo para no presentar novedades "
                               "con el anterior nombre",
                               ui::IconoMensaje::Informacion);
}

// The name comes from the held row and not from the text field, so an unsaved edit of the field
// cannot misdirect the check for documents.
data::ResultadoBd APLwUsuarios::borrar(data::Conexion &c, const data::FilaRetenida &fila)
{
    const QString clave = fila.valor("Nombre").toString();
    data::ResultadoBd fallo;
    if (tieneDocumentos(c, clave, &fallo))
        return rechazar(mensajeAutor(clave));
    if (fallo.error.hayError())
        return fallo;
    return conservandoAdministrador(c, [&] { return fila.eliminar(c); });
}

// Gives the name that escribir stores and compares with the loaded one. For a changed name the
// order is trim, compose, then nombrePropio; composing turns an \"e\" followed by a combining
// acute accent into the single letter \"é\".
QString APLwUsuarios::claveGuardada() const
{
    // An untouched name is the stored one, letter for letter: saving the
    // account's rights renames nothing.
    if (!nombreCambiado())
        return valorCargado(1);
    // Composed, as typed accents look: one stored form for one name.
    return core::nombrePropio(
        itemText(1)->text().trimmed().normalized(QString::NormalizationForm_C));
}

// ---- password ------------------------------------------------------------------------------

void APLwUsuarios::proContrasenaEstablecer()
{
    const data::Sesion &s = data::sesion();
    // Only the built-in account sets other accounts' passwords.
    if (s.ZUVGLvUsuarioNombre != QLatin1String(kUsuAdministrador) || s.soloLectura()) {
        ui::Mensajes::informar(this, core::kSinPermiso, ui::IconoMensaje::Exclamacion);
        return;
    }
    // Works on the account being edited, under its loaded name, and leaves out the built-in
    // account itself. The new password is written at once, independently of the form's own save.
    const QString cuenta = valorCargado(1);
    if (ZUVLCvFormDatosProceso() != 2 || cuenta.isEmpty() ||
        cuenta == QLatin1String(kUsuAdministrador))
        return;
    DialogoClaveNueva dialogo(this);
    if (ui::plataforma().ejecutar(dialogo) != QDialog::Accepted)
        return;
    const ui::CursorEspera espera;
    const QString hash = data::Clave::hash(dialogo.clave());
    data::ErrorBd error;
    if (hash.isEmpty()) {
        error.numero = data::Errores::kAplicacion;
        error.descripcion = "No se pudo proteger la contraseña.";
        error.fuente = "Clinara";
    } else {
        // A password someone else knows is the account's only until its owner
        // replaces it: inactive, the next sign-in asks for a new one. Only
        // the account shown, as it was read, gets it.
        data::Conexion c(s.ZUVGLvConexionDatos);
        // A connection that did not open is turned into a failed result carrying its error, so
        // both kinds of failure follow the same path below.
        const data::ResultadoBd r =
            c.abierta() ? filaMostrada().actualizar(c, "Contraseña = ?, Activo = ?", {hash, false})
                        : data::ResultadoBd{false, {}, -1, {}, c.error()};
        if (r.ok) {
            // The held row takes the new hash as well, so that it does not go on carrying the
            // replaced one.
            retener("Contraseña", hash);
            return;
        }
        // This error means that the held row was not found for the update; it is handled as a
        // missing record and not logged as a database error.
        if (r.error.numero == data::Errores::kSinRegistroActual) {
            registroAusente();
            return;
        }
        error = r.error;
    }
    // Reached by a failed hash and by the remaining database errors, each having filled `error`
    // above.
    core::proErrorRegistrar(error, "APLwUsuarios", "Form_KeyDown", this);
}

// ---- keys and events -----------------------------------------------------------------------

bool APLwUsuarios::teclaPrevia(QKeyEvent *evento)
{
    // F10 is consumed here in every state of the form; proContrasenaEstablecer itself decides
    // whether a password may be set.
    if (evento->key() == Qt::Key_F10) {
        proContrasenaEstablecer();
        return true;
    }
    return VentanaCatalogo::teclaPrevia(evento);
}

// Entering a grid restores its frame's normal colour, which clears the red of a failed check. The
// event still goes to the base class, whose own handling must not be cut off.
bool APLwUsuarios::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusIn) {
        if (objeto == m_gestionarLst)
            pintarFondo(m_gestionarFrm, kUsuMarco);
        else if (objeto == m_permisosLst)
            pintarFondo(m_permisosFrm, kUsuMarco);
    }
    return VentanaCatalogo::eventFilter(objeto, evento);
}

} // namespace admin
