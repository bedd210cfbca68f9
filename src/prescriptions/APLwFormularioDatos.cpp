// The designer's side of the design record: opening, checking and storing.
#include "prescriptions/APLwFormulario.h"

#include "core/ErrorRegistro.h"
#include "core/FinSesion.h"
#include "core/Regional.h"
#include "data/CuentaRetenida.h"
#include "data/Errores.h"
#include "data/Sesion.h"
#include "prescriptions/AlmacenFormulario.h"
#include "prescriptions/FormaBorde.h"
#include "ui/Mensajes.h"
#include "ui/Propiedades.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace prescriptions
{

namespace
{

const char *const kNoCabeEnHoja =
    "La prescripción no cabe en la hoja: revisa las posiciones y el tamaño marcados.";

// Null, empty and blank-only texts all count as no value, both in what the store returns and in
// what the user typed.
bool sinValor(const QString &texto)
{
    return texto.trimmed().isEmpty();
}

// A stored size, or the readers' default when it is missing or unreadable.
int puntosGuardados(const QString &texto, int predeterminado)
{
    const int puntos = leerPuntos(texto);
    return puntos > 0 ? puntos : predeterminado;
}

// What a position field shows for a stored centimetre text: "#0.0", or "1"
// (the readers' 1 cm) when the column is NULL or holds no number.
QString posicionGuardada(const QString &texto)
{
    double cm = 0;
    // The null test and the number test share one fallback, so a field is never left empty by a
    // bad column and the rest of the row can still be loaded.
    if (texto.isNull() || !Posicion::centimetros(texto, &cm))
        return "1";
    return Posicion::texto(float(cm));
}

// The font to store is read from the label's tag and not from its QFont, so a label whose tag
// falls out of step with what it shows would be stored wrongly.
QString fuenteDe(const QLabel *etiqueta)
{
    return fuenteDeTag(etiqueta->property(ui::kTag).toString());
}

QString puntosDe(const QLabel *etiqueta)
{
    return QString::number(puntosDeTag(etiqueta->property(ui::kTag).toString()));
}

} // namespace

void APLwFormulario::Form_Load()
{
    // What a stored design puts in the fields is no choice to warn about.
    const QScopedValueRollback<bool> cargando(m_cargando, true);
    const data::Sesion &s = data::sesion();
    proUI_ListasCargar();
    // The lists must be loaded first, with at least 25 rows: row 24 gives the starting date
    // format. A stored format replaces it further down.
    ponerFilaLista(3, m_listas.at(24).texto);
    BotonImprimirOpcionesOPT_Click(s.ZUVGLvPrefPrescripcionesImpCentro ? 1 : 2);

    data::FormularioRegistro r;
    bool hay = false;
    data::ErrorBd error;
    if (!leerDiseno(s.ZUVGLvConexionDatos, s.ZUVGLvUsuarioNombre, &r, &hay, &error)) {
        core::proErrorRegistrar(error, objectName(), "Form_Load", this, true);
        m_elementoSeleccion = 0;
        return;
    }
    // No stored row means a new design: the computer-printed sheet is previewed, and fonts and
    // texts stay as construir() left them.
    if (!hay) {
        m_proceso = 1;
        m_formularioIndice = 1;
        VistaPreviaFormulario[1]->setVisible(true);
        m_elementoSeleccion = 0;
        return;
    }

    // A missing or unreadable value takes the readers' own, and the rest of
    // the row is still shown, so that a later save keeps what was stored.
    m_proceso = 2;
    // Only the exact word "Computador" selects the first tab; any other stored text, even an empty
    // one, is loaded as a pre-printed form.
    if (r.TipoFormulario == QLatin1String("Computador")) {
        TabBoton_Click(1);
        for (int i = 1; i <= 5; ++i)
            ItemText[i]->setText(r.DisenoALinea[i - 1]);
        // Font and size go together: when the font is blank the stored size is ignored too, and
        // the label keeps the font it was built with.
        if (!sinValor(r.DisenoAFuenteLinea1))
            aplicarFuente(Formulario_Linea[1], r.DisenoAFuenteLinea1,
                          puntosGuardados(r.DisenoAFuenteTamanoLinea1, 20));
        if (!sinValor(r.DisenoAFuenteLineas))
            for (int i = 2; i <= 5; ++i)
                aplicarFuente(Formulario_Linea[i], r.DisenoAFuenteLineas,
                              puntosGuardados(r.DisenoAFuenteTamanoLineas, 11));
    } else {
        TabBoton_Click(2);
        ItemList[4]->setText(sinValor(r.DisenoBOrientacion) ? "Vertical" : r.DisenoBOrientacion);
        // Left before top, then width before height, for fields 6 to 13. The sixth entry,
        // DisenoBPrescripcionTop, goes to ItemText[11].
        const QString posiciones[] = {r.DisenoBFechaLeft,         r.DisenoBFechaTop,
                                      r.DisenoBPacienteLeft,      r.DisenoBPacienteTop,
                                      r.DisenoBPrescripcionLeft,  r.DisenoBPrescripcionTop,
                                      r.DisenoBPrescripcionWidth, r.DisenoBPrescripcionHeight};
        for (int k = 0; k < 8; ++k)
            ItemText[6 + k]->setText(posicionGuardada(posiciones[k]));
    }
    if (!sinValor(r.OpcionFormatoFecha))
        ItemList[3]->setText(r.OpcionFormatoFecha);
    ItemCheck1->setChecked(r.OpcionIncluirNoIDPaciente);
    // The patient font is put on the date and the name of both sheets. Saving reads it back from
    // one label only, so the four must stay alike.
    if (!sinValor(r.DisenoFuentePaciente))
        for (QLabel *l : {Formulario_TextoF[1], Formulario_TextoF[2], Formulario_TextoP[1],
                          Formulario_TextoP[2]})
            aplicarFuente(l, r.DisenoFuentePaciente,
                          puntosGuardados(r.DisenoFuenteTamanoPaciente, 11));
    if (!sinValor(r.DisenoFuentePresc))
        for (QLabel *l : {Formulario_TextoPresc[1], Formulario_TextoPresc[2]})
            aplicarFuente(l, r.DisenoFuentePresc, puntosGuardados(r.DisenoFuenteTamanoPresc, 11));
    // The window opens with no preview group selected, whatever the calls above did.
    m_elementoSeleccion = 0;
}

bool APLwFormulario::proFormDatos_Validar()
{
    // Faults are collected, not returned at the first one, so that a single attempt marks every
    // field to correct.
    bool valido = true;
    auto falta = [&valido](FormaBorde *borde) {
        borde->setColorBorde(FormaBorde::kFalta);
        valido = false;
    };
    auto requerido = [](const QLabel *titulo) { return ui::esRequerido(titulo); };
    if (sinValor(ItemList[3]->text()))
        falta(ItemListBorde[3]);
    // isHidden() tells whether the page itself was hidden. isVisible() would also be false while
    // the window is not yet on screen, and the wrong tab would then be checked.
    if (!TabContenido[1]->isHidden()) {
        for (int i = 1; i <= 5; ++i)
            if (requerido(ItemTitulo[i]) && sinValor(ItemText[i]->text()))
                falta(ItemBorde[i]);
        return valido;
    }
    if (sinValor(ItemList[4]->text()))
        falta(ItemListBorde[4]);
    // The reasons are joined into one message with a line for each field. A missing date format or
    // orientation is marked but adds no text.
    QStringList motivos;
    for (int i = 6; i <= 13; ++i)
        if (requerido(ItemTitulo[i]) && !Posicion::aceptable(ItemText[i]->text())) {
            falta(ItemBorde[i]);
            motivos << Posicion::motivo(tituloPosicion(i), ItemText[i]->text());
        }
    if (!motivos.isEmpty())
        ui::Mensajes::informar(this, motivos.join('\n'), ui::IconoMensaje::Exclamacion);
    // The sheet check needs eight readable numbers, so it is skipped while any field is at fault.
    if (!valido)
        return false;
    // Each place may be valid and the sheet still too small for them.
    Posicion::Lugares lugares;
    for (int i = 0; i < 8; ++i)
        lugares.cm[i] = Posicion::valor(ItemText[i + 6]->text());
    const QVector<int> fuera =
        Posicion::fueraDeLaHoja(lugares, ItemList[4]->text() == QLatin1String("Vertical"));
    // The result counts places from 0: index 6 is the prescription's width, which is field 12.
    for (int i : fuera)
        falta(ItemBorde[i + 6]);
    if (!fuera.isEmpty())
        ui::Mensajes::informar(this, QString::fromUtf8(kNoCabeEnHoja),
                               ui::IconoMensaje::Exclamacion);
    return valido;
}

bool APLwFormulario::proFormDatos_Guardar()
{
    if (!proFormDatos_Validar())
        return false;
    const data::Sesion &s = data::sesion();
    DisenoGuardar d;
    d.usuario = s.ZUVGLvUsuarioNombre;
    // The account is sent along with the user name, because a name alone could by now belong to
    // somebody else.
    d.cuenta = data::cuentaSesion();
    d.incluirNoId = ItemCheck1->isChecked();
    // The format comes from the field's tag and not from its visible text; an empty tag is stored
    // as dd/mm/yyyy.
    const QString formato = ItemList[3]->property(ui::kTag).toString();
    d.formatoFecha = formato.isEmpty() ? QString("dd/mm/yyyy") : formato;
    d.fuentePaciente = fuenteDe(Formulario_TextoF[1]);
    d.tamanoPaciente = puntosDe(Formulario_TextoF[1]);
    d.fuentePresc = fuenteDe(Formulario_TextoPresc[1]);
    d.tamanoPresc = puntosDe(Formulario_TextoPresc[1]);
    d.computador = !TabContenido[1]->isHidden();
    if (d.computador) {
        for (int i = 1; i <= 5; ++i) {
            const QString linea = ItemText[i]->text();
            // A blank line is stored as a null text; any other is kept just as typed, outer spaces
            // included.
            d.lineas[i - 1] = sinValor(linea) ? QString() : linea;
        }
        d.fuenteLinea1 = fuenteDe(Formulario_Linea[1]);
        d.tamanoLinea1 = puntosDe(Formulario_Linea[1]);
        d.fuenteLineas = fuenteDe(Formulario_Linea[2]);
        d.tamanoLineas = puntosDe(Formulario_Linea[2]);
    } else {
        d.orientacion = ItemList[4]->text();
        // Stored in the record's own form ("5,0"), however the decimal mark was typed.
        for (int k = 0; k < 8; ++k)
            d.posiciones[k] = Posicion::texto(Posicion::valor(ItemText[6 + k]->text()));
    }
    data::ErrorBd error;
    if (!guardarDiseno(s.ZUVGLvConexionDatos, d, &error)) {
        // The account deleted or renamed elsewhere, another perhaps given its
        // name: nothing is stored, the window closes and the session ends.
        if (error.numero == data::Errores::kSinRegistroActual) {
            core::terminarSesionCuentaAusente(this);
            reject();
        } else {
            core::proErrorRegistrar(error, objectName(), "proFormDatos_Guardar", this, true);
        }
        return false;
    }
    // Reached only after a successful write: from now on the window is editing a stored design. A
    // failed save leaves the earlier state as it was.
    m_proceso = 2;
    return true;
}

} // namespace prescriptions
