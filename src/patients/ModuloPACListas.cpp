// The patient form's pick lists and its list items: which list each item
// opens, the popup under the item, writing a pick back, keys and focus looks.
#include "patients/ConstantesPAC.h"
#include "patients/FormularioPAC.h"
#include "patients/ModuloPAC.h"

#include "core/ErrorRegistro.h"
#include "core/TextoFecha.h"
#include "data/Sesion.h"
#include "ui/BotonPlano.h"
#include "ui/CursorEspera.h"
#include "ui/Emergente.h"
#include "ui/Iconos.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace patients
{

namespace
{

// Opening an item's list records its number in ZUVPACvForm_ItemListINDEX, fills the one list
// widget that the items share, and places the popup under that item's frame. Picking a row reads
// the number back and writes the text into that item, so the click handler depends on the opening
// having run first. Items 5 and 8 also keep the picked row's code as a tag, which is what lets
// them be left with text in them. The key handler opens the popup and wipes picked values.
constexpr int kMinimoBusqueda = 3;
constexpr const char *kSinAcompanante = "Sin acompañante";

// An item built with the list as its parent adds itself and belongs to the list, so no addItem is
// needed and clear() deletes the old rows. The code travels in Qt::UserRole, where the click
// handler reads it.
void llenarLista(QListWidget *l, const QVector<EntradaLista> &entradas)
{
    l->clear();
    for (const EntradaLista &e : entradas) {
        auto *item = new QListWidgetItem(e.texto, l);
        item->setData(Qt::UserRole, e.codigo);
    }
}

} // namespace

// ---------------------------------------------------------------------------------
// Lists

void ModuloPAC::proPAC_UI_ListasCargar()
{
    // The fixed lists and proPAC_UI_ListasTEXTO read from m_listas alone, so this load has to come
    // before them.
    data::ErrorBd error;
    if (!m_listas.cargar(data::sesion().ZUVGLvConexionDatos, &error))
        core::proErrorRegistrar(error, kModulo, "proPAC_UI_ListasCargar", ventana(), true);
}

void ModuloPAC::proPAC_UI_ListasMostrar(int lista)
{
    QListWidget *l = formulario()->listasLista();
    // A local copy: clearing the codes below leaves those in m_listas intact for looking up texts.
    QVector<EntradaLista> entradas = m_listas.entradas(lista);
    // The fixed lists show their texts only.
    for (EntradaLista &e : entradas)
        e.codigo.clear();
    llenarLista(l, entradas);
    l->setCurrentRow(-1);
    l->clearSelection();
}

QString ModuloPAC::proPAC_UI_ListasTEXTO(int lista, const QString &codigo) const
{
    return m_listas.texto(lista, codigo);
}

void ModuloPAC::proPAC_UI_ListasMostrarLugares(int, const QString &texto)
{
    data::ErrorBd error;
    const QVector<EntradaLista> l =
        ListasPaciente::lugares(data::sesion().ZUVGLvConexionReferencia, texto, &error);
    // Filled before the error is looked at, so rows left from another item are gone even when the
    // search fails.
    llenarLista(formulario()->listasLista(), l);
    if (error.hayError())
        core::proErrorRegistrar(error, kModulo, "proPAC_UI_ListasMostrarLugares", ventana(), true);
}

void ModuloPAC::proPAC_UI_ListasMostrarOcupaciones(int, const QString &texto)
{
    const data::Sesion &s = data::sesion();
    data::ErrorBd error;
    const QVector<EntradaLista> l = ListasPaciente::ocupaciones(
        s.ZUVGLvConexionDatos, texto, s.ZUVGLvPermisoOcupacionesCrear, &error);
    llenarLista(formulario()->listasLista(), l);
    if (error.hayError())
        core::proErrorRegistrar(error, kModulo, "proPAC_UI_ListasMostrarOcupaciones", ventana(),
                                true);
}

bool ModuloPAC::proPAC_IN_CREATEOcupacionFN(const QString &nombre)
{
    data::ErrorBd error;
    if (ListasPaciente::crearOcupacion(data::sesion().ZUVGLvConexionDatos, nombre, &error))
        return true;
    core::proErrorRegistrar(error, kModulo, "proPAC_IN_CREATEOcupacionFN", ventana(), true);
    return false;
}

// ---------------------------------------------------------------------------------
// The popup

void ModuloPAC::ModuloPAC_Form_ItemListBoton_Click(int n)
{
    FormularioPAC *f = formulario();
    if (n < 1 || n > FormularioPAC::kListas)
        return;
    // Kept for the row click, which has no other way to know the item being filled.
    ZUVPACvForm_ItemListINDEX = n;
    ui::CursorEspera espera;
    QListWidget *l = f->listasLista();
    // The label must end at the row's first colon, because the click handler cuts there to get the
    // name back. An empty item still gives a row with its label alone, and picking that writes an
    // empty text.
    const auto persona = [f](const char *etiqueta, const QString &nombre) {
        new QListWidgetItem(QString::fromUtf8(etiqueta) + nombre, f->listasLista());
    };
    const bool conAcompanante = f->textoLista(13).trimmed() != QString::fromUtf8(kSinAcompanante);
    const auto contacto = [&] { persona("Contacto: ", f->textoLista(7).trimmed()); };
    const auto responsable = [&] { persona("Responsable: ", f->textoLista(10).trimmed()); };
    const auto acompanante = [&] {
        if (conAcompanante)
            persona("Acompañante: ", f->textoLista(13).trimmed());
    };
    const auto madre = [&] { persona("Madre: ", f->textoLista(15).trimmed()); };
    const auto padre = [&] { persona("Padre: ", f->textoLista(16).trimmed()); };

    switch (n) {
    // These items search by what was typed. The trimmed text is written back first, then a search
    // needs three characters: "Bo" leaves the popup unopened, "Bog" runs it.
    case 4:
    case 5:
    case 8: {
        const QString texto = f->textoLista(n).trimmed();
        f->ponerTextoLista(n, texto);
        if (texto.size() < kMinimoBusqueda)
            return;
        if (n == 5)
            proPAC_UI_ListasMostrarOcupaciones(n, texto);
        else
            proPAC_UI_ListasMostrarLugares(n, texto);
        break;
    }
    // The person lists offer names already in the form, leaving out the item being filled: 7 has
    // no Contacto row, 10 no Responsable row. Items 15 and 16 leave out both parents.
    case 7:
        l->clear();
        persona("Paciente: ", core::nombrePropio(f->encabezado()->text()));
        responsable();
        acompanante();
        madre();
        padre();
        break;
    case 10:
        l->clear();
        contacto();
        acompanante();
        madre();
        padre();
        break;
    case 13:
        l->clear();
        new QListWidgetItem(QString::fromUtf8(kSinAcompanante), l);
        contacto();
        responsable();
        madre();
        padre();
        break;
    case 15:
    case 16:
        l->clear();
        contacto();
        responsable();
        acompanante();
        break;
    // Offers the texts of items 8 to 11, which hold the stored phone numbers. Blank ones are
    // skipped, so the popup may open with no rows.
    case 12:
    case 14:
        l->clear();
        for (int t = 8; t <= 11; ++t)
            if (!f->texto(t).trimmed().isEmpty())
                new QListWidgetItem(f->texto(t).trimmed(), l);
        break;
    default:
        proPAC_UI_ListasMostrar(n);
        break;
    }

    // Under the item, as wide as its frame.
    QFrame *borde = f->bordeLista(n);
    QFrame *marco = f->listas();
    // The width goes to twips so the margins can be subtracted in that unit. At 15 twips per
    // pixel, a 200 pixel frame is 3000 twips, giving a list of 2955 (197 pixels) and a column of
    // 2700 (180 pixels).
    const int w = ui::Twips::dePixeles(borde->width());
    // setGeometry counts from the popup's parent, so the frame's corner is mapped there; that
    // parent must be an ancestor of the frame.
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
    FormularioPAC::ponerColor(borde, kBordeFoco);
}

void ModuloPAC::ModuloPAC_Form_ListasLST_Click()
{
    FormularioPAC *f = formulario();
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
    // The row for creating an occupation is no name, so the typed text stays and just the tag
    // takes its code.
    case 5:
        // The text before the tag: writing the text clears the tag.
        if (codigo != QLatin1String(kCrearOcupacion))
            f->ponerTextoLista(n, texto);
        FormularioPAC::ponerTag(item, codigo);
        // Locked so that typing can't part the text from its code; Delete or Backspace unlocks it.
        item->setReadOnly(true);
        break;
    case 7:
    case 10:
    case 13:
    case 15:
    case 16:
        // "Madre: Ana" is cut after the colon and trimmed to "Ana".
        f->ponerTextoLista(n, texto == QString::fromUtf8(kSinAcompanante)
                                  ? texto
                                  : texto.mid(texto.indexOf(QLatin1Char(':')) + 1).trimmed());
        break;
    case 8:
        f->ponerTextoLista(n, texto);
        FormularioPAC::ponerTag(item, codigo);
        item->setReadOnly(true);
        break;
    case 17:
        f->ponerTextoLista(n, texto);
        // With the session's setting on, item 18 follows 17: "Particular" gives the same, another
        // text gives "Otro".
        if (!f->textoLista(17).isEmpty() && data::sesion().ZUVGLvPredetPacienteVinculacionInt)
            f->ponerTextoLista(18, texto == QLatin1String("Particular")
                                       ? QStringLiteral("Particular")
                                       : QStringLiteral("Otro"));
        break;
    // Item 4 lands here: it searches places as 8 does, but keeps the text alone, with no tag or
    // lock.
    default:
        f->ponerTextoLista(n, texto);
        break;
    }
    // Focus moves before the popup hides; otherwise Qt would hand it to another widget when the
    // focused list disappears.
    item->setFocus();
    f->listas()->hide();
}

// ---------------------------------------------------------------------------------
// Keys and leaving

bool ModuloPAC::ModuloPAC_Form_ItemList_KeyDown(int n, int tecla)
{
    FormularioPAC *f = formulario();
    QLineEdit *item = f->itemLista(n);
    switch (tecla) {
    case Qt::Key_F4:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ModuloPAC_Form_ItemListBoton_Click(n);
        return true;
    case Qt::Key_F12:
        if (n != 7)
            return false;
        f->ponerTextoLista(7, proPAC_FormDatos_NombreCompleto(3));
        return true;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        // In a typable item the key edits as usual. In a read-only one it wipes text and tag
        // together.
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

// Returns whether the item may be left. In 5 and 8, text needs a tag, so "Bog" typed without a
// pick holds the user there, while an empty item passes.
bool ModuloPAC::ModuloPAC_Form_ItemList_Validate(int n)
{
    if (n != 5 && n != 8)
        return true;
    FormularioPAC *f = formulario();
    QLineEdit *item = f->itemLista(n);
    if (item->text().trimmed().isEmpty() || !FormularioPAC::tag(item).isEmpty())
        return true;
    FormularioPAC::ponerColor(f->bordeLista(n), colores::kMarcaError);
    item->selectAll();
    return false;
}

} // namespace patients
