// The patient form's pick lists and its list items: which list each item
// opens, the popup under the item, writing a pick back, keys and focus looks.
#include "patients/ListasPAC.h"
#include "patients/ConstantesPAC.h"
#include "patients/ContextoPAC.h"
#include "patients/FormularioPAC.h"

#include "core/ErrorRegistro.h"
#include "core/Servicios.h"
#include "core/TextoFecha.h"
#include "data/Sesion.h"
#include "ui/BotonPlano.h"
#include "ui/CursorEspera.h"
#include "ui/Emergente.h"
#include "ui/Iconos.h"
#include "ui/Twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace patients
{

namespace
{

// Items 4, 5 and 8 search the store only from three characters on, counted after trimming: " Bo "
// becomes "Bo", and no popup opens.
constexpr int kMinimoBusqueda = 3;
constexpr const char *kSinAcompanante = "Sin acompañante";

// The text is what the row shows and the code travels unseen under Qt::UserRole, where elegir()
// reads it back. Each row is created with the list as its parent, so the list owns it and the next
// clear() deletes it.
void llenarLista(QListWidget *l, const QVector<EntradaLista> &entradas)
{
    l->clear();
    for (const EntradaLista &e : entradas) {
        auto *item = new QListWidgetItem(e.texto, l);
        item->setData(Qt::UserRole, e.codigo);
    }
}

} // namespace

ListasPAC::ListasPAC(ContextoPAC &contexto) : m_contexto(contexto) {}

void ListasPAC::iniciar()
{
    FormularioPAC *f = m_contexto.formulario();
    for (int n = 1; n <= FormularioPAC::kListas; ++n) {
        ui::BotonPlano *b = f->botonLista(n);
        pintarBoton(b, colores::kBlanco, colores::kBlanco, colores::kEncabezado,
                    colores::kTextoEncima);
        b->setImagen(ui::Iconos::imagen("ico16x16", "icoDown"));
        b->setImagenEncima(ui::Iconos::imagen("ico16x16", "icoDownFocus"));
    }
    ui::Iconos::manoEn(f->listas());
    ui::Iconos::listaIconosPequenos(f->listasLista(), "ico24x1");
    cargar();
}

void ListasPAC::conectar()
{
    FormularioPAC *f = m_contexto.formulario();
    m_form = f;
    // Once this signal has come the event filter finds no form and hands events to the base class,
    // so late focus events do not reach into a form being taken apart.
    connect(f, &FormularioPAC::desmontando, this, [this] { m_form = nullptr; });
    for (int n = 1; n <= FormularioPAC::kListas; ++n)
        connect(f->botonLista(n), &QPushButton::clicked, this, [this, n] { abrir(n); });
    // The filter is what gives the popup its Enter and Escape keys, its focus look and its closing
    // when the focus leaves; a mouse click reaches elegir() through the signal below.
    f->listasLista()->installEventFilter(this);
    connect(f->listasLista(), &QListWidget::itemClicked, this, &ListasPAC::elegir);
}

// ---------------------------------------------------------------------------------
// Lists

void ListasPAC::cargar()
{
    data::ErrorBd error;
    // A failure here is only reported: lists read before it are usable, and the popup of one that
    // was never read opens empty.
    if (!m_listas.cargar(data::sesion().ZUVGLvConexionDatos, &error))
        core::proErrorRegistrar(error, kModulo, "proPAC_UI_ListasCargar", m_contexto.ventana(),
                                true);
}

void ListasPAC::mostrar(int lista)
{
    QListWidget *l = m_contexto.formulario()->listasLista();
    // entradas() returns a copy, so clearing the codes here leaves m_listas whole and texto() can
    // still look a code up.
    QVector<EntradaLista> entradas = m_listas.entradas(lista);
    // The fixed lists show their texts only.
    for (EntradaLista &e : entradas)
        e.codigo.clear();
    llenarLista(l, entradas);
    l->setCurrentRow(-1);
    l->clearSelection();
}

void ListasPAC::mostrarLugares(const QString &texto)
{
    data::ErrorBd error;
    const QVector<EntradaLista> l =
        ListasPaciente::lugares(data::sesion().ZUVGLvConexionReferencia, texto, &error);
    // A failed search returns no entries. Filling the list before looking at the error therefore
    // empties it, instead of leaving the previous item's entries under this one.
    llenarLista(m_contexto.formulario()->listasLista(), l);
    if (error.hayError())
        core::proErrorRegistrar(error, kModulo, "proPAC_UI_ListasMostrarLugares",
                                m_contexto.ventana(), true);
}

void ListasPAC::mostrarOcupaciones(const QString &texto)
{
    const data::Sesion &s = data::sesion();
    data::ErrorBd error;
    // The user's permission decides whether the search may add the entry that creates the typed
    // occupation.
    const QVector<EntradaLista> l = ListasPaciente::ocupaciones(
        s.ZUVGLvConexionDatos, texto, s.ZUVGLvPermisoOcupacionesCrear, &error);
    llenarLista(m_contexto.formulario()->listasLista(), l);
    if (error.hayError())
        core::proErrorRegistrar(error, kModulo, "proPAC_UI_ListasMostrarOcupaciones",
                                m_contexto.ventana(), true);
}

bool ListasPAC::crearOcupacion(const QString &nombre)
{
    data::ErrorBd error;
    if (ListasPaciente::crearOcupacion(data::sesion().ZUVGLvConexionDatos, nombre, &error))
        return true;
    core::proErrorRegistrar(error, kModulo, "proPAC_IN_CREATEOcupacionFN", m_contexto.ventana(),
                            true);
    return false;
}

// ---------------------------------------------------------------------------------
// The popup

QStringList ListasPAC::entradasDelFormulario(int n, const std::function<QString(int)> &lista,
                                             const std::function<QString(int)> &texto,
                                             const QString &paciente)
{
    QStringList r;
    // Names are not tested for being empty: with no mother filled in, the entry is the bare label
    // "Madre: ", and picking it writes an empty text.
    const auto persona = [&r](const char *etiqueta, const QString &nombre) {
        r << QString::fromUtf8(etiqueta) + nombre;
    };
    // The fixed "no companion" text is not a person, so the other items must not offer it as a
    // name.
    const bool conAcompanante = lista(13).trimmed() != QString::fromUtf8(kSinAcompanante);
    const auto contacto = [&] { persona("Contacto: ", lista(7).trimmed()); };
    const auto responsable = [&] { persona("Responsable: ", lista(10).trimmed()); };
    const auto acompanante = [&] {
        if (conAcompanante)
            persona("Acompañante: ", lista(13).trimmed());
    };
    const auto madre = [&] { persona("Madre: ", lista(15).trimmed()); };
    const auto padre = [&] { persona("Padre: ", lista(16).trimmed()); };

    // Each person item leaves out its own person. Only the contact (7) may be the patient, and
    // mother and father (15, 16) are not offered for one another.
    switch (n) {
    case 7:
        persona("Paciente: ", paciente);
        responsable();
        acompanante();
        madre();
        padre();
        break;
    case 10:
        contacto();
        acompanante();
        madre();
        padre();
        break;
    case 13:
        r << QString::fromUtf8(kSinAcompanante);
        contacto();
        responsable();
        madre();
        padre();
        break;
    case 15:
    case 16:
        contacto();
        responsable();
        acompanante();
        break;
    case 12:
    case 14:
        // The telephones are text items 8 to 11, read through `texto`, not the list items with the
        // same numbers. Empty ones are skipped; equal ones appear twice.
        for (int t = 8; t <= 11; ++t)
            if (!texto(t).trimmed().isEmpty())
                r << texto(t).trimmed();
        break;
    default:
        break;
    }
    return r;
}

QString ListasPAC::personaElegida(const QString &entrada)
{
    if (entrada == QString::fromUtf8(kSinAcompanante))
        return entrada;
    // Only the first colon counts, so one inside the name is kept. Without a colon indexOf() gives
    // -1, the cut starts at 0 and the whole entry comes back.
    return entrada.mid(entrada.indexOf(QLatin1Char(':')) + 1).trimmed();
}

void ListasPAC::abrir(int n)
{
    FormularioPAC *f = m_contexto.formulario();
    if (n < 1 || n > FormularioPAC::kListas)
        return;
    const int antes = ZUVPACvForm_ItemListINDEX;
    // Set before the popup is placed, because giving the list the focus runs the event filter,
    // which paints the item this index names.
    ZUVPACvForm_ItemListINDEX = n;
    // The open popup passes to another item: the one it leaves looks left.
    if (antes > 0 && antes != n && f->listasLista()->hasFocus()) {
        // The list keeps the focus while it moves from one item to another, so no FocusOut comes
        // to restore the old item's look.
        FormularioPAC::ponerColor(f->bordeLista(antes), colores::kBorde);
        dibujarBoton(antes, false);
    }
    ui::CursorEspera espera;
    switch (n) {
    case 4:
    case 5:
    case 8: {
        const QString texto = f->textoLista(n).trimmed();
        f->ponerTextoLista(n, texto);
        if (texto.size() < kMinimoBusqueda)
            return;
        // Item 4 searches places as item 8 does, but elegir() treats it as plain text: no code is
        // kept and the item is not locked.
        if (n == 5)
            mostrarOcupaciones(texto);
        else
            mostrarLugares(texto);
        break;
    }
    case 7:
    case 10:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16: {
        QListWidget *l = f->listasLista();
        l->clear();
        // Rebuilt from the form at every opening, so names and telephones typed a moment ago are
        // offered. These rows carry no code.
        l->addItems(entradasDelFormulario(
            n, [f](int k) { return f->textoLista(k); }, [f](int k) { return f->texto(k); },
            core::nombrePropio(f->encabezado()->text())));
        break;
    }
    default:
        mostrar(n);
        break;
    }
    colocarEmergente(n);
}

void ListasPAC::colocarEmergente(int n)
{
    // Under the item, as wide as its frame.
    FormularioPAC *f = m_contexto.formulario();
    QListWidget *l = f->listasLista();
    QFrame *borde = f->bordeLista(n);
    QFrame *marco = f->listas();
    // The width goes to twips first so that the margins below can be subtracted in the same unit.
    // At 15 twips to a pixel, a frame 200 pixels wide gives w = 3000 and a list of 2955 twips, or
    // 197 pixels.
    const int w = ui::Twips::dePixeles(borde->width());
    // The popup is positioned in its parent's coordinates, so the item's corner is mapped there.
    // mapTo() requires that parent to be an ancestor of the item's frame.
    const QPoint esquina = borde->mapTo(marco->parentWidget(), QPoint(0, 0));
    marco->setGeometry(esquina.x(), esquina.y() + borde->height() + ui::Twips::aPixeles(15),
                       ui::Twips::aPixeles(w), ui::Twips::aPixeles(2505));
    l->setGeometry(ui::Twips::aPixeles(15), ui::Twips::aPixeles(15), ui::Twips::aPixeles(w - 45),
                   ui::Twips::aPixeles(2475));
    l->setProperty("anchoColumna", ui::Twips::aPixeles(w - 300));
    ui::mantenerDentroDeVentana(marco);
    marco->raise();
    marco->show();
    l->setFocus();
    // Painted here as well as in the event filter: when the list already had the focus, setFocus()
    // sends no FocusIn for the new item.
    FormularioPAC::ponerColor(borde, kBordeFoco);
    dibujarBoton(n, true);
}

void ListasPAC::elegir()
{
    FormularioPAC *f = m_contexto.formulario();
    QListWidget *l = f->listasLista();
    const int n = ZUVPACvForm_ItemListINDEX;
    if (l->count() == 0 || n < 1 || n > FormularioPAC::kListas)
        return;
    // With nothing highlighted the row holding the cursor is taken, or none.
    QListWidgetItem *e = l->currentItem();
    if (!e)
        return;
    const QString texto = e->text();
    const QString codigo = e->data(Qt::UserRole).toString();
    QLineEdit *item = f->itemLista(n);
    switch (n) {
    case 5:
        // The text before the tag: writing the text clears the tag.
        if (codigo != QLatin1String(kCrearOcupacion))
            f->ponerTextoLista(n, texto);
        // For the create entry the item keeps the typed text, not the caption "Crear '...'", and
        // the tag "[CREAR]" marks it as picked, which is what puedeSalir() looks for.
        FormularioPAC::ponerTag(item, codigo);
        // Locked so that the text cannot be edited away from its tag; Delete or Backspace in
        // tecla() empties both and unlocks it.
        item->setReadOnly(true);
        break;
    case 7:
    case 10:
    case 13:
    case 15:
    case 16:
        f->ponerTextoLista(n, personaElegida(texto));
        break;
    case 8:
        f->ponerTextoLista(n, texto);
        FormularioPAC::ponerTag(item, codigo);
        item->setReadOnly(true);
        break;
    case 17:
        f->ponerTextoLista(n, texto);
        // When the session setting is on, picking an entity also overwrites item 18: "Particular"
        // gives "Particular", another non-empty name gives "Otro".
        if (!f->textoLista(17).isEmpty() && data::sesion().ZUVGLvPredetPacienteVinculacionInt)
            f->ponerTextoLista(18, texto == QLatin1String("Particular")
                                       ? QStringLiteral("Particular")
                                       : QStringLiteral("Otro"));
        break;
    default:
        f->ponerTextoLista(n, texto);
        break;
    }
    // The focus returns to the item before the frame is hidden; hiding the list while it holds the
    // focus would let Qt pass the focus to some other widget.
    item->setFocus();
    f->listas()->hide();
}

// ---------------------------------------------------------------------------------
// Keys, leaving and looks

bool ListasPAC::tecla(int n, int tecla)
{
    FormularioPAC *f = m_contexto.formulario();
    QLineEdit *item = f->itemLista(n);
    switch (tecla) {
    case Qt::Key_F4:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        abrir(n);
        return true;
    case Qt::Key_F12:
        if (n != 7)
            return false;
        f->ponerTextoLista(7, m_contexto.proPAC_FormDatos_NombreCompleto(3));
        return true;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        // An editable item gets false, so the key edits its text as usual. A read-only one is
        // emptied as a whole, tag included, since part of a picked entry would no longer match its
        // code.
        if (!item->isReadOnly())
            return false;
        f->ponerTextoLista(n, QString());
        FormularioPAC::ponerTag(item, QString());
        // A fixed list stays picked-only; a place or occupation is typed anew.
        item->setReadOnly(!(n == 5 || n == 8 || n == 4));
        return true;
    default:
        return false;
    }
}

bool ListasPAC::puedeSalir(int n)
{
    if (n != 5 && n != 8)
        return true;
    FormularioPAC *f = m_contexto.formulario();
    QLineEdit *item = f->itemLista(n);
    // Leaving is allowed when the item is empty or tagged. A typed "Bogo" without a pick has no
    // tag, so the item is marked and its text selected for retyping.
    if (item->text().trimmed().isEmpty() || !FormularioPAC::tag(item).isEmpty())
        return true;
    FormularioPAC::ponerColor(f->bordeLista(n), colores::kMarcaError);
    item->selectAll();
    return false;
}

void ListasPAC::dibujarBoton(int n, bool foco)
{
    if (ui::BotonPlano *b = m_contexto.formulario()->botonLista(n))
        b->setImagen(ui::Iconos::imagen("ico16x16", foco ? "icoDownFocus" : "icoDown"));
}

bool ListasPAC::eventFilter(QObject *objeto, QEvent *evento)
{
    // Uses the form that was wired, not the context's current one, so that only events of that
    // form's list are handled.
    FormularioPAC *f = m_form;
    if (!f || objeto != f->listasLista())
        return QObject::eventFilter(objeto, evento);
    const int n = ZUVPACvForm_ItemListINDEX;
    switch (evento->type()) {
    case QEvent::KeyPress: {
        const int k = static_cast<QKeyEvent *>(evento)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            elegir();
            return true;
        }
        // Nothing is written into the item. Hiding the focused list makes it lose the focus, and
        // the FocusOut branch then restores the item's look.
        if (k == Qt::Key_Escape) {
            f->listas()->hide();
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        // The index is 0 until a list is first opened, and list items are numbered from 1.
        if (n > 0) {
            FormularioPAC::ponerColor(f->bordeLista(n), kBordeFoco);
            FormularioPAC::ponerColor(f->listas(), kBordeFoco);
            dibujarBoton(n, true);
        }
        break;
    case QEvent::FocusOut:
        if (n > 0) {
            FormularioPAC::ponerColor(f->bordeLista(n), colores::kBorde);
            FormularioPAC::ponerColor(f->listas(), colores::kBorde);
            dibujarBoton(n, false);
            // Closes the popup whenever the focus goes elsewhere, for example by a click on
            // another field.
            f->listas()->hide();
        }
        break;
    default:
        break;
    }
    // Focus events and the other keys still go on to the list, which needs them for its own
    // handling, such as moving with the arrows.
    return false;
}

} // namespace patients
