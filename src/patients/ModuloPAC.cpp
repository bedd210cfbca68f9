/*
 * Runs the patient form in the modes kept in m_proceso: 0 no patient, 1 a new one, 2 a stored one.
 * The form is built on first need and hosted in the pane made last, whichever of the two appears
 * first. Item changes reach editado(), which raises m_cambios; the cancel and new-patient buttons
 * then ask proPAC_FormDatos_ConfirmarSalir() before the form is refilled. Saving, from the button
 * or from that question, checks the right, validates, stores and shows the stored patient. The
 * flag is cleared after a filling, since setting items may itself count as an edit.
 */
#include "patients/ModuloPAC.h"
#include "patients/ConstantesPAC.h"
#include "ui/Propiedades.h"

#include "core/PreguntaCambios.h"
#include "core/Regional.h"
#include "core/TextoFecha.h"
#include "core/Textos.h"
#include "data/Sesion.h"
#include "patients/FormularioPAC.h"
#include "patients/MarcoPaginaPAC.h"
#include "patients/PanelPAC.h"
#include "patients/RegistroPaciente.h"
#include "ui/BotonPlano.h"
#include "ui/CursorEspera.h"
#include "ui/Iconos.h"
#include "ui/Mensajes.h"
#include "ui/Rejilla.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollBar>

#include <cmath>

namespace patients
{

namespace
{

// Twips from the frame's top to the page's top with the bar at 0; also the margin verEnPagina()
// leaves around an item it scrolls to.
constexpr int kTopePagina = 360;

} // namespace

// `accion` is placed right after "no se pudo", so it must be a Spanish infinitive phrase without a
// final full stop.
void avisarOtroPaciente(QWidget *ventana, const QString &accion)
{
    ui::Mensajes::informar(ventana,
                           "¡Upps lo siento!, mientras esperaba tu respuesta se abrió otro "
                           "paciente, así que no se pudo " +
                               accion + ". Abre de nuevo el paciente e inténtalo otra vez",
                           ui::IconoMensaje::Exclamacion);
}

ModuloPAC::ModuloPAC() = default;

// The form belongs to the main window that hosts it, or is a top-level widget
// that outlives the application object at the program's end; it is not
// deleted here.
ModuloPAC::~ModuloPAC() = default;

// Null until the form is built, and again once it has started to go.
QWidget *ModuloPAC::ventana()
{
    return m_form ? m_form->window() : nullptr;
}

bool ModuloPAC::puedeGuardar() const
{
    // Creating needs the create right, changing a shown patient the edit right.
    const data::Sesion &s = data::sesion();
    // In mode 0 neither test applies and the answer is true, so this checks rights and not whether
    // there is a patient to save.
    return !((m_proceso == 1 && !s.ZUVGLvPermisoPacientesCrear) ||
             (m_proceso == 2 && !s.ZUVGLvPermisoPacientesEditar));
}

void ModuloPAC::editado()
{
    // Only the first edit changes the buttons; later ones find the flag already up. In mode 0
    // nothing is flagged, so emptying the form with no patient leaves it unchanged.
    if (!m_cambios && m_proceso != 0)
        proPAC_FormDatos_Cambios(true);
}

FormularioEnPantalla ModuloPAC::formularioEnPantalla() const
{
    FormularioEnPantalla e;
    // The count goes up with each emptying, so a caller that kept an earlier value can tell that
    // the form was refilled meanwhile, even with the same patient. `fila` stays empty outside mode
    // 2.
    e.vez = m_vez;
    // The row as it was read: what the tags keep, never what was typed since.
    if (m_proceso == 2 && m_form)
        e.fila = QStringList{FormularioPAC::tag(m_form->itemTexto(1)),
                             FormularioPAC::tag(m_form->itemTexto(2)),
                             FormularioPAC::tag(m_form->encabezado())};
    return e;
}

// Builds on demand, so callers need no null check. Code that may run while the form is going must
// read m_form instead, or it would build a second form.
FormularioPAC *ModuloPAC::formulario()
{
    if (!m_form)
        construir();
    return m_form;
}

void ModuloPAC::construir()
{
    if (!m_form) {
        auto *f = new FormularioPAC;
        // Set before the wiring below, so that a call to formulario() made from it finds this form
        // instead of building another.
        m_form = f;
        // The items' events go through the filters of this module and its parts; they stop
        // looking at the form once it starts to go.
        connect(f, &FormularioPAC::desmontando, this, [this] { m_form = nullptr; });
        for (int i = 1; i <= 3; ++i)
            connect(f->boton(i), &QPushButton::clicked, this,
                    [this, i] { ModuloPAC_BRRBTN_Click(i); });
        connect(f->guardar(), &QPushButton::clicked, this, &ModuloPAC::ModuloPAC_BRRBTN_G_Click);
        connect(f->cancelar(), &QPushButton::clicked, this, &ModuloPAC::ModuloPAC_BRRBTN_C_Click);
        connect(f, &FormularioPAC::clicVacio, this, &ModuloPAC::ModuloPAC_Click);
        connect(f, &FormularioPAC::textoCambiado, this, &ModuloPAC::ModuloPAC_Form_ItemText_Change);
        connect(f, &FormularioPAC::listaCambiada, this, &ModuloPAC::ModuloPAC_Form_ItemList_Change);
        vigilarItems();
        m_listas.conectar();
        m_foto.conectar();
        m_adjuntos.conectar();
        connect(f->encabezado(), &QLineEdit::textChanged, this,
                &ModuloPAC::ModuloPAC_PacienteNombre_Change);
        connect(f->desplazamiento(), &QScrollBar::valueChanged, this,
                &ModuloPAC::ModuloPAC_FRMscroll_Change);
        FormularioPAC::ponerColor(f->encabezado(), colores::kEncabezado);
    }
    // Runs on every call, not just the first, so a form built earlier still gets into a newer
    // pane.
    alojar();
}

void ModuloPAC::alojar()
{
    // The pane places the page frame, the header and the toolbar, taking them
    // from the pane before; clicks on the pane count as clicks on an empty part.
    FormularioPAC *f = m_form;
    // Both construir() and nuevoPanel() end up here; the first to come finds its partner missing
    // and does nothing, and the second does the placing.
    if (!f || !m_panel)
        return;
    m_panel->alojar(f->marco(), f->encabezado(), f->barra(),
                    {f->boton(1), f->boton(2), f->boton(3), f->guardar(), f->cancelar()});
    f->vigilarClics(m_panel);
}

core::PanelPacientes *ModuloPAC::nuevoPanel(QWidget *padre)
{
    // Cuts this module's signals to the earlier pane, which may still be alive; otherwise both
    // panes would pass on every notice and a print request would arrive twice.
    if (m_panel)
        disconnect(this, nullptr, m_panel, nullptr);
    auto *p = new PanelPAC(padre);
    m_panel = p;
    connect(this, &ModuloPAC::paginaMovida, p, &core::PanelModulo::paginaMovida);
    connect(this, &ModuloPAC::clicVacio, p, &core::PanelModulo::clicVacio);
    connect(this, &ModuloPAC::imprimirPedido, p, &core::PanelPacientes::imprimirPedido);
    alojar();
    return p;
}

// ---------------------------------------------------------------------------------
// Set-up

void ModuloPAC::proPAC_UI_Iniciar()
{
    construir();
    FormularioPAC *f = m_form;
    const data::Sesion &s = data::sesion();

    // The parts start before quedarSinPaciente() below, because emptying the form asks m_listas
    // for the texts of the default codes.
    m_foto.iniciar();
    m_listas.iniciar();
    m_adjuntos.iniciar();

    // With this option the required marks are set anew: all are taken off first, then text items
    // 1, 2, 3 and 5 get theirs back. The marks matter beyond the colour set here, since
    // proPAC_FormDatos_Habilitar() reads them each time it repaints the titles.
    if (s.ZUVGLvOpcPacientesInfoBasica) {
        for (int n = 1; n <= FormularioPAC::kTextos; ++n) {
            FormularioPAC::ponerColor(f->tituloTexto(n), colores::kTituloOpcional);
            ui::marcarRequerido(f->tituloTexto(n), false);
        }
        for (int n = 1; n <= FormularioPAC::kListas; ++n) {
            FormularioPAC::ponerColor(f->tituloLista(n), colores::kTituloOpcional);
            ui::marcarRequerido(f->tituloLista(n), false);
        }
        for (int n : {1, 2, 3, 5}) {
            FormularioPAC::ponerColor(f->tituloTexto(n), colores::kTituloRequerido);
            ui::marcarRequerido(f->tituloTexto(n), true);
        }
    }

    f->boton(1)->setEnabled(s.ZUVGLvPermisoPacientesCrear);

    // Running the set-up again with a patient on screen or being created must not wipe the items.
    if (m_proceso == 0)
        quedarSinPaciente();
}

void ModuloPAC::quedarSinPaciente()
{
    FormularioPAC *f = formulario();
    proPAC_FormDatos_Limpiar();
    proPAC_FormDatos_Habilitar(true);
    // Comes after the emptying, to drop any change that it flagged, and before the button texts,
    // because it writes "Guardado " on the save button, which must read "Guardar" here.
    proPAC_FormDatos_Cambios(false);
    f->boton(2)->setEnabled(false);
    f->boton(3)->setEnabled(false);
    f->guardar()->setText(QStringLiteral("Guardar"));
    f->guardar()->setEnabled(false);
    f->cancelar()->setEnabled(false);
}

// ---------------------------------------------------------------------------------
// Emptying, locking, new patient, unsaved changes

void ModuloPAC::proPAC_FormDatos_Limpiar()
{
    FormularioPAC *f = formulario();
    const data::Sesion &s = data::sesion();
    // Marks a new filling for formularioEnPantalla().
    ++m_vez;

    f->desplazamiento()->setValue(0);
    // The bar emits valueChanged only when its value really changes. With the bar already at 0 the
    // handler would not run, so the page is put back directly.
    ponerPagina(0);

    for (int n = 1; n <= FormularioPAC::kTextos; ++n)
        f->ponerTexto(n, QString());
    for (int n = 1; n <= FormularioPAC::kListas; ++n)
        f->ponerTextoLista(n, QString());

    f->encabezado()->setText(QStringLiteral("PACIENTE"));
    FormularioPAC::ponerTag(f->encabezado(), QString());
    m_foto.limpiar();

    // The tags hold the row as it was read. Left over, they would tie the next patient to the
    // previous patient's row.
    FormularioPAC::ponerTag(f->itemTexto(1), QString());
    FormularioPAC::ponerTag(f->itemTexto(2), QString());
    // For these two lists the tag stands for an entry picked from the list, so it goes together
    // with the text.
    for (int n : {5, 8}) {
        FormularioPAC::ponerTag(f->itemLista(n), QString());
        f->itemLista(n)->setReadOnly(false);
    }

    f->ponerTexto(7, QString::fromLatin1(kFechaVacia));
    f->edad()->clear();

    // The session keeps codes for these defaults while the items show texts, hence the lookup. The
    // defaults come after the loops that blank every item, or they would be lost.
    f->ponerTextoLista(1,
                       proPAC_UI_ListasTEXTO(1, QString::number(s.ZUVGLvPredetPacienteTipoDocID)));
    f->ponerTextoLista(2, proPAC_UI_ListasTEXTO(2, QString::number(s.ZUVGLvPredetPacienteGenero)));
    f->ponerTextoLista(
        3, proPAC_UI_ListasTEXTO(3, QString::number(s.ZUVGLvPredetPacienteEstadoCivil)));
    f->ponerTextoLista(9, QStringLiteral("Urbana"));
    f->ponerTextoLista(17, s.ZUVGLvPredetPacienteEntidad);
    // The default link needs both a default entity and the option. An entity of "Particular" shows
    // the text of code 4, any other name that of code 5, and an empty one leaves list 18 blank.
    if (!s.ZUVGLvPredetPacienteEntidad.isEmpty() && s.ZUVGLvPredetPacienteVinculacionInt)
        f->ponerTextoLista(18, proPAC_UI_ListasTEXTO(18, s.ZUVGLvPredetPacienteEntidad ==
                                                                 QLatin1String("Particular")
                                                             ? QStringLiteral("4")
                                                             : QStringLiteral("5")));

    m_adjuntos.limpiar();
}

// The argument means lock: true disables the items and greys their titles, false opens them. It
// does not look at rights or at the mode, so callers narrow the buttons afterwards.
void ModuloPAC::proPAC_FormDatos_Habilitar(bool bloquear)
{
    FormularioPAC *f = formulario();
    const bool abierto = !bloquear;
    const auto colorTitulo = [abierto](const QLabel *t) {
        if (!abierto)
            return colores::kBloqueado;
        // An opened title gets its colour from the required mark, not from the colour it had,
        // which locking has overwritten.
        return ui::esRequerido(t) ? colores::kTituloRequerido : colores::kTituloOpcional;
    };
    const ui::ColorVB borde = abierto ? colores::kBorde : colores::kBordeBloqueado;

    for (int n = 1; n <= 4; ++n)
        FormularioPAC::ponerColor(f->seccion(n), abierto ? colores::kSeccion : colores::kBloqueado);

    // Index 0 is the photo's title and border; the loops below start at 1, so it is handled apart.
    FormularioPAC::ponerColor(f->tituloTexto(0),
                              abierto ? colores::kTituloOpcional : colores::kBloqueado);
    f->fotoFondo()->setEnabled(abierto);
    f->fotoAgregar()->setEnabled(abierto);
    f->fotoQuitar()->setEnabled(abierto);
    FormularioPAC::ponerColor(f->bordeTexto(0), borde);
    f->foto()->setEnabled(abierto);

    for (int n = 1; n <= FormularioPAC::kTextos; ++n) {
        f->itemTexto(n)->setEnabled(abierto);
        FormularioPAC::ponerColor(f->tituloTexto(n), colorTitulo(f->tituloTexto(n)));
        FormularioPAC::ponerColor(f->bordeTexto(n), borde);
    }
    for (int n = 1; n <= FormularioPAC::kListas; ++n) {
        f->itemLista(n)->setEnabled(abierto);
        FormularioPAC::ponerColor(f->tituloLista(n), colorTitulo(f->tituloLista(n)));
        FormularioPAC::ponerColor(f->bordeLista(n), borde);
        f->botonLista(n)->setEnabled(abierto);
    }
    f->edad()->setEnabled(abierto);
    f->adjuntos()->setEnabled(abierto);
}

void ModuloPAC::proPAC_FormDatos_Nuevo()
{
    // The right is checked here too, whichever road asks.
    if (!data::sesion().ZUVGLvPermisoPacientesCrear)
        return;
    FormularioPAC *f = formulario();
    // The menus stay blocked while the new patient is written; saving it or a confirmed cancel
    // restores them.
    core::ventanaAPP().proAPP_proMenusBLOQUEAR();
    proPAC_FormDatos_Limpiar();
    proPAC_FormDatos_Habilitar(false);
    f->boton(2)->setEnabled(false);
    f->boton(3)->setEnabled(false);
    f->guardar()->setEnabled(true);
    f->fotoAgregar()->setEnabled(true);
    // Opening the form enabled both photo buttons, but a new patient has no photo to remove yet.
    // This must therefore follow proPAC_FormDatos_Habilitar().
    f->fotoQuitar()->setEnabled(false);
    const bool crear = data::sesion().ZUVGLvPermisoAdjuntosCrear;
    f->botonAdjuntos(1)->setEnabled(crear);
    f->botonAdjuntos(2)->setEnabled(crear);
    // The buttons take the unsaved look; the flag waits for the first edit.
    proPAC_FormDatos_Cambios(true);
    m_proceso = 1;
    // Cleared last, undoing both the true just passed and any edit flagged while the defaults were
    // filled. An untouched new form can then be left without a question, although its cancel
    // button is enabled.
    m_cambios = false;
}

// Sets the flag and the look of the buttons together. Whether the save button is enabled is left
// alone: the callers decide that.
void ModuloPAC::proPAC_FormDatos_Cambios(bool cambios)
{
    FormularioPAC *f = formulario();
    m_cambios = cambios;
    f->cancelar()->setEnabled(cambios);
    if (cambios) {
        f->guardar()->setImagen(QPixmap());
        f->guardar()->setText(QStringLiteral("Guardar"));
    } else {
        f->guardar()->setImagen(ui::Iconos::imagen("ico16x16", "icoSavedG"));
        f->guardar()->setText(QStringLiteral("Guardado "));
    }
}

QString ModuloPAC::nombreCompleto(const QString &primerNombre, const QString &otrosNombres,
                                  const QString &primerApellido, const QString &otrosApellidos,
                                  int formato)
{
    QString n;
    // An empty part still adds its blank: "Ana", "", "Ruiz", "" gives "Ana  Ruiz  ", which is
    // trimmed and reduced to "Ana Ruiz". With both middle parts empty, "Ana   Ruiz" keeps two
    // blanks.
    for (const QString &parte : {primerNombre, otrosNombres, primerApellido, otrosApellidos})
        n += parte.trimmed() + QLatin1Char(' ');
    // One pass: three blanks in a row leave two, as stored names have them.
    n = n.trimmed().replace(QStringLiteral("  "), QStringLiteral(" "));
    // Any format other than 3 gives upper case.
    return formato == 3 ? core::nombrePropio(n) : n.toUpper();
}

QString ModuloPAC::proPAC_FormDatos_NombreCompleto(int formato)
{
    FormularioPAC *f = formulario();
    return nombreCompleto(f->texto(3), f->texto(4), f->texto(5), f->texto(6), formato);
}

// ---------------------------------------------------------------------------------
// Leaving the form

bool ModuloPAC::proPAC_FormDatos_ConfirmarSalir()
{
    // True means the caller may go on and replace what the form shows; with nothing changed no
    // question is asked.
    if (!m_cambios)
        return true;
    QWidget *v = ventana();
    // The save button's road: a refused check keeps the form and its marks,
    // and says which items stopped it, since the form may be out of sight.
    const auto guardar = [this, v] {
        if (!puedeGuardar())
            return core::ResultadoGuardar::Detenido;
        if (!proPAC_FormDatos_Validar()) {
            // Read from the marks that the check has just left on the items, so it must follow
            // proPAC_FormDatos_Validar(). With no marked title, no message is given here.
            const QStringList marcados = titulosMarcados();
            if (!marcados.isEmpty())
                ui::Mensajes::informar(v,
                                       "¡Upps lo siento!, no se pudo guardar: revisa los datos "
                                       "marcados, faltan o no son correctos: " +
                                           marcados.join(QStringLiteral(", ")) + ".",
                                       ui::IconoMensaje::Exclamacion);
            return core::ResultadoGuardar::Detenido;
        }
        // A failed store is reported apart from a refused check, and m_cambios stays up so that
        // the typed data still counts as unsaved.
        if (!guardarFormulario())
            return core::ResultadoGuardar::NoGuardado;
        m_cambios = false;
        return core::ResultadoGuardar::Guardado;
    };
    // The last callback only lowers the flag; the items keep what was typed until the caller
    // refills or empties the form.
    return core::confirmarSalidaConCambios(v, guardar, [this] { m_cambios = false; });
}

// ---------------------------------------------------------------------------------
// Toolbar, cancel, save

void ModuloPAC::ModuloPAC_BRRBTN_Click(int indice)
{
    FormularioPAC *f = formulario();
    const ui::CursorEspera espera;
    core::VentanaAPP &v = core::ventanaAPP();
    if (v.ZUVLCvVisibleMenuLista() != 0)
        v.proAPP_proMenuListaCERRAR();
    switch (indice) {
    case 1:
        // The new form empties every item, so unsaved changes must be settled first; a refusal
        // leaves the form as it is.
        if (proPAC_FormDatos_ConfirmarSalir())
            proPAC_FormDatos_Nuevo();
        break;
    case 2:
        proPAC_FormDatos_Eliminar();
        break;
    case 3: {
        ui::BotonPlano *b = f->boton(3);
        // The point is the button's lower left corner in window coordinates, so that the drop-down
        // can open right under it.
        Q_EMIT imprimirPedido(b->mapTo(b->window(), QPoint(0, b->height())));
        pintarBoton(b, colores::kEncabezado, colores::kEncabezado, colores::kBlanco,
                    colores::kBlanco);
        break;
    }
    default:
        break;
    }
}

void ModuloPAC::ModuloPAC_BRRBTN_C_Click()
{
    core::VentanaAPP &v = core::ventanaAPP();
    if (v.ZUVLCvVisibleMenuLista() != 0)
        v.proAPP_proMenuListaCERRAR();
    const ui::CursorEspera espera;
    if (!proPAC_FormDatos_ConfirmarSalir())
        return;
    // Only after the leave is confirmed: a refusal keeps the new patient on screen, and the menus
    // must stay blocked with it.
    v.proAPP_proMenusRESTAURAR();
    const data::Sesion &s = data::sesion();
    // The current patient, with or without history number, is shown again.
    if (!s.ZUVGLvPacienteNombre.isEmpty()) {
        // Shows the patient from the store again, which replaces the discarded edits. If the
        // question ended in a save, the session may already name the patient just stored.
        proPAC_FormDatos_Mostrar(QStringLiteral("Nombre"), s.ZUVGLvPacienteNombre);
        return;
    }
    quedarSinPaciente();
}

// Unlike the save made on leaving, a refused check gives no list of titles here; the form is in
// front of the user, so the first mark is scrolled into view instead.
void ModuloPAC::ModuloPAC_BRRBTN_G_Click()
{
    if (!puedeGuardar())
        return;
    const ui::CursorEspera espera;
    if (proPAC_FormDatos_Validar())
        guardarFormulario();
    else
        mostrarPrimerMarcado();
}

bool ModuloPAC::guardarFormulario()
{
    FormularioPAC *f = formulario();
    data::Sesion &s = data::sesion();
    if (!proPAC_FormDatos_Guardar())
        return false;
    s.pedirRefresco(7);
    // The patient made current is the row as stored, so that the form is
    // found again by the very name the store holds.
    const QString h = valorEscrito(Regla::U, f->texto(1)).toString();
    // All three values are taken before any patient is opened or shown below, because that refills
    // the items they come from.
    const QString i = valorEscrito(Regla::U, f->texto(2)).toString();
    const QString n = valorEscrito(Regla::N, f->encabezado()->text()).toString();

    // A new patient must be opened as the current one, since the session still holds the previous
    // patient or none.
    if (m_proceso == 1) {
        core::ventanaAPP().proAPP_proMenusRESTAURAR();
        core::ventanaAPP().proAPP_proPacienteABRIR(h, n);
    } else if (m_proceso == 2) {
        // A new name or number is a patient made current again, with what
        // is kept under it; otherwise only the row is shown again.
        if (h != s.ZUVGLvPacienteNoHistoria || n != s.ZUVGLvPacienteNombre)
            core::ventanaAPP().proAPP_proPacienteABRIR(h, n);
        else
            proPAC_FormDatos_Mostrar(QStringLiteral("NoIdentificacion"), i);
    }
    // Tells that the row was stored; whether showing it again worked does not change the answer.
    return true;
}

// ---------------------------------------------------------------------------------
// Header, clicks, scrolling, item changes

void ModuloPAC::ModuloPAC_PacienteNombre_Change()
{
    QLineEdit *e = formulario()->encabezado();
    // A changed name takes the error mark off the header; any other colour is left as it is.
    if (FormularioPAC::color(e) == colores::kMarcaError)
        FormularioPAC::ponerColor(e, colores::kEncabezado);
}

void ModuloPAC::ModuloPAC_Click()
{
    FormularioPAC *f = formulario();
    core::VentanaAPP &v = core::ventanaAPP();
    if (v.ZUVLCvVisibleMenuLista() != 0)
        v.proAPP_proMenuListaCERRAR();
    f->listas()->hide();
    Q_EMIT clicVacio();
}

// `valor` is the percentage of the travel covered. With a travel of 10000 twips, 50 puts the
// page's top at 360 - 5000 = -4640, above the frame's edge. The horizontal position is kept, as
// the window may have moved the page.
void ModuloPAC::ponerPagina(int valor)
{
    QWidget *pagina = formulario()->pagina();
    const double tope =
        kTopePagina - core::redondearPar(valor * MarcoPaginaPAC::recorrido() / 100.0);
    pagina->move(pagina->x(), ui::Twips::aPixeles(tope));
}

void ModuloPAC::verEnPagina(const QWidget *item)
{
    FormularioPAC *f = formulario();
    QScrollBar *barra = f->desplazamiento();
    const double recorrido = MarcoPaginaPAC::recorrido();
    // isHidden() tells whether the bar itself was hidden, not whether a parent is out of sight, so
    // a form behind another pane is still scrolled. The travel is a divisor below and must be
    // positive.
    if (!item || !barra || barra->isHidden() || recorrido <= 0)
        return;
    const QWidget *pagina = f->pagina();
    const QWidget *marco = pagina->parentWidget();
    const int arriba = ui::Twips::dePixeles(item->mapTo(pagina, QPoint(0, 0)).y());
    const int alto = ui::Twips::dePixeles(item->height());
    const int visible = ui::Twips::dePixeles(marco->height());
    const int tope = ui::Twips::dePixeles(pagina->y());
    // `arriba` is measured within the page and `tope` is where the page now stands, so their sum
    // is the item's place in the frame. An item already whole in view moves nothing.
    if (tope + arriba >= 0 && tope + arriba + alto <= visible)
        return;
    // Above: the item where the page's top stands at the start; below: its
    // bottom as far from the frame's foot.
    const double desplazado =
        tope + arriba < 0 ? arriba : arriba + alto + 2 * kTopePagina - visible;
    // An item at 9000, 300 high, in a frame of 8205 needs 9000 + 300 + 720 - 8205 = 1815 twips.
    // The page's top then stands at -1455 and the item ends at 7845, 360 above the foot. Rounding
    // the percentage up keeps the move from falling short, and the bar's signal does the actual
    // moving.
    barra->setValue(
        qBound(barra->minimum(), int(std::ceil(desplazado * 100 / recorrido)), barra->maximum()));
}

void ModuloPAC::mostrarPrimerMarcado()
{
    FormularioPAC *f = formulario();
    QWidget *pagina = f->pagina();
    const QFrame *primero = nullptr;
    QWidget *entrada = nullptr;
    QPoint lugar;
    const auto ver = [&](const QFrame *borde, QWidget *item) {
        // The border's colour is the only record of a failed check used here, so the marks must
        // not be repainted between the check and this call.
        if (!borde || FormularioPAC::color(borde) != colores::kMarcaError)
            return;
        // Positions are mapped to the page because borders may have different parents, and item
        // numbers need not follow the order on screen.
        const QPoint p = borde->mapTo(pagina, QPoint(0, 0));
        if (!primero || p.y() < lugar.y() || (p.y() == lugar.y() && p.x() < lugar.x())) {
            primero = borde;
            entrada = item;
            lugar = p;
        }
    };
    ver(f->bordeTexto(0), nullptr); // the photo, which takes no focus
    for (int n = 1; n <= FormularioPAC::kTextos; ++n)
        ver(f->bordeTexto(n), f->itemTexto(n));
    for (int n = 1; n <= FormularioPAC::kListas; ++n)
        ver(f->bordeLista(n), f->itemLista(n));
    if (!primero)
        return;
    verEnPagina(primero);
    // When the photo comes first there is no item to focus: the page is scrolled and the focus
    // stays where it was.
    if (entrada && entrada->isEnabled() && entrada->focusPolicy() != Qt::NoFocus)
        entrada->setFocus(Qt::OtherFocusReason);
}

void ModuloPAC::ModuloPAC_FRMscroll_Change(int valor)
{
    ponerPagina(valor);
    Q_EMIT paginaMovida(valor);
}

void ModuloPAC::ModuloPAC_Form_ItemText_Change(int indice)
{
    // m_form and not formulario(): a late signal from a form being taken down must not build a new
    // one.
    FormularioPAC *f = m_form;
    if (!f)
        return;
    // The identification number follows the history number. Editing item 2 does not go back to
    // item 1, so a different number has to be typed after it.
    if (indice == 1)
        f->ponerTexto(2, f->texto(1));
    if (indice >= 3 && indice <= 6 && m_proceso != 0) {
        // The contact follows the name while it holds the patient's own name.
        const bool contactoPropio =
            m_proceso == 1 || f->textoLista(7).toUpper() == f->encabezado()->text();
        // The contact was compared with the old header just above, so the header may change only
        // now. With "ANA RUIZ" in the header, a contact "Ana Ruiz" follows the new name and "Luis
        // Ruiz" stays; for a new patient the contact is always overwritten.
        f->encabezado()->setText(proPAC_FormDatos_NombreCompleto(1));
        if (contactoPropio)
            f->ponerTextoLista(7, core::nombrePropio(f->encabezado()->text()));
    }
    editado();
}

void ModuloPAC::ModuloPAC_Form_ItemList_Change(int indice)
{
    FormularioPAC *f = m_form;
    if (!f)
        return;
    // A typed occupation or residence city is no longer the picked one.
    if (indice == 5 || indice == 8)
        FormularioPAC::ponerTag(f->itemLista(indice), QString());
    // Runs for every list, not just those with a tag; editado() itself ignores changes made in
    // mode 0.
    editado();
}

} // namespace patients
