#include "core/Regional.h"
#include "data/Sesion.h"
#include "documents/DisenoHoja.h"
#include "prescriptions/APLwFormulario.h"
#include "ui/FocoCampos.h"
#include "ui/Mensajes.h"
#include "ui/Propiedades.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QLineEdit>

namespace prescriptions
{

namespace
{

// The text the sample print puts on the sheet: a continuous paragraph, then
// separate lines.
QString textoMuestraImpresion()
{
    const QString continuo = QStringLiteral(
        "Aquí se ubicará la prescripción médica. Éste ejemplo, es de un texto contínuo. ");
    const QString separado = QStringLiteral(
        "Aquí se ubicará la prescripción médica. Éste ejemplo, es de un texto separado.\r\n");
    const QString parrafo = (continuo + continuo + continuo).chopped(1);
    return parrafo + QStringLiteral("\r\n\r\n") + separado + separado + separado +
           QStringLiteral("\r\n");
}

// A preview label's face from its font tag: name and size; the layout keeps
// its own weight.
printing::ElementoHoja elementoDeTag(const QLabel *etiqueta, const QString &texto)
{
    const QString tag = etiqueta->property(ui::kTag).toString();
    return printing::ElementoHoja{
        texto, printing::FuenteHoja{fuenteDeTag(tag), double(puntosDeTag(tag)), 0}};
}

} // namespace

printing::HojaPrescripcionDatos APLwFormulario::hojaImpresion() const
{
    return hojaDe(m_formularioIndice);
}

printing::HojaPrescripcionDatos APLwFormulario::hojaDe(int tipo) const
{
    const int k = tipo == 1 ? 1 : 2;
    printing::HojaPrescripcionDatos d;
    d.tipo = tipo;
    d.caption =
        QString("%1 - Formulario - %2")
            .arg(QString::fromUtf8(ui::Mensajes::kTitulo), data::sesion().ZUVGLvUsuarioNombre);
    for (int i = 0; i < 5; ++i)
        d.lineas[i] = elementoDeTag(Formulario_Linea[i + 1], Formulario_Linea[i + 1]->text());
    d.fecha = elementoDeTag(Formulario_TextoF[k], Formulario_TextoF[k]->text());
    // Never the identification number: the sample has no patient.
    d.paciente = elementoDeTag(Formulario_TextoP[k], "Nombre del paciente");
    const QString muestra = textoMuestraImpresion();
    d.texto =
        elementoDeTag(Formulario_TextoPresc[k], k == 1 ? muestra : muestra + muestra + muestra);

    // The centimetre fields, as single-precision twips.
    const auto twips = [this](int campo) {
        return double(Posicion::valor(ItemText[campo]->text()) * float(ui::Twips::porCentimetro));
    };
    d.lugarFecha = QPointF(twips(6), twips(7));
    d.lugarPaciente = QPointF(twips(8), twips(9));
    d.lugarTexto = QRectF(twips(10), twips(11), twips(12), twips(13));
    d.vertical = ItemList[4]->text() == QLatin1String("Vertical");
    const double corto = documents::DisenoHoja::kCorto, largo = documents::DisenoHoja::kLargo;
    d.tamanoHoja = d.vertical ? QSizeF(corto, largo) : QSizeF(largo, corto);
    return d;
}

bool APLwFormulario::fechaCabeEnHoja() const
{
    printing::HojaPrescripcionDatos d = hojaImpresion();
    const QString formato = ItemList[3]->property(ui::kTag).toString();
    const QDate hoy = data::sesion().ZUVGLvSesionFecha;
    const int anio = hoy.isValid() ? hoy.year() : QDate::currentDate().year();
    // The longest dates of a year: the last week of September holds every
    // weekday, the longest month name and two-digit days.
    for (int dia = 24; dia <= 30; ++dia) {
        d.fecha.texto = core::Format(QDate(anio, 9, dia), formato);
        if (!printing::fechaCabeEnHoja(d))
            return false;
    }
    return true;
}

void APLwFormulario::avisarFechaTrasSalir()
{
    if (m_cargando || fechaCabeEnHoja())
        return;
    const int dichos = ui::Mensajes::mostrados();
    ui::decirTrasLaAccion(this, [this, dichos] {
        if (ui::Mensajes::mostrados() != dichos)
            return;
        avisarSiFechaNoCabe();
        // The box took the window's activation; the place the focus went
        // to keeps it, its text still selected for typing over.
        activateWindow();
    });
}

void APLwFormulario::avisarSiFechaNoCabe()
{
    if (m_cargando || fechaCabeEnHoja())
        return;
    ui::Mensajes::informar(this,
                           QStringLiteral("La fecha no cabe en la hoja con este formato y tamaño, "
                                          "ni con la letra reducida: se imprimiría recortada. "
                                          "Escoge un formato más corto, un tamaño menor o ubícala "
                                          "más a la izquierda."),
                           ui::IconoMensaje::Exclamacion);
}

void APLwFormulario::proFormDatos_Imprimir(bool inPantalla, bool inEscogerImpresora)
{
    const printing::ImpresionHoja impresion =
        printing::ImpresionHoja::deVentana(this, inPantalla, inEscogerImpresora);
    printing::imprimirHojaPrescripcion(hojaImpresion(), impresion);
}

} // namespace prescriptions
