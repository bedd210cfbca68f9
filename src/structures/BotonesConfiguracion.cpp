/*
 * Tests a field's configuration and, when it passes, puts it into the field grid and onto the
 * design page. mensajeValidar and aplicarConfiguracion look up the field's kind in the grid, take
 * that kind's test from its descriptor, and call mensaje for a report or aplicar for the change.
 * An aplicar runs its test again instead of relying on an earlier report, and a refusal returns
 * before the grid cell or the page's controls are set. The test objects are shared and keep
 * nothing about a field: what they work on arrives in the CampoConfigurado.
 */
#include "structures/BotonesConfiguracion.h"

#include "core/Regional.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"
#include "structures/Campo.h"
#include "structures/ModeloCampos.h"
#include "structures/PaginaDiseno.h"
#include "structures/TiposCampo.h"

#include <QStringList>

namespace structures
{

namespace
{

// The configuration as a report quotes it back: as typed, its line breaks
// too, and only the start of one far longer (stored or imported) than any
// typed.
QString citada(const QString &configuracion)
{
    return configuracion.size() > data::Texto::kCitaValor
               ? data::Texto::recortado(configuracion, data::Texto::kCitaValor)
               : configuracion;
}

const QString kSalto = QStringLiteral("\r\n");

QString unirLineas(const QStringList &l)
{
    return l.join(kSalto);
}

QString avisoNumero(const QString &primera)
{
    return unirLineas({primera, "", "Revise la información de ayuda y asegurese de:",
                       "- Ingresar todas las variables y con nombres correctos",
                       "- Cumplir con la estructura", "- Asignar valores válidos",
                       "- Y que éstos no entren en conflicto"});
}

const QString kNoAplicable =
    QStringLiteral("La configuración presenta un error y no es posible aplicarla");

QString objetoDe(const CampoConfigurado &campo)
{
    return campo.campos.celda(campo.fila, ColCampos::Objeto).toString();
}

QString tituloDe(const CampoConfigurado &campo)
{
    return campo.campos.celda(campo.fila, ColCampos::Titulo).toString();
}

PruebaConsulta consultaDe(const CampoConfigurado &campo, bool listar, const QString &c)
{
    // With `listar` false the caller reports the result as a number of rows; with it true the
    // result is used as the list text itself.
    return probarConsulta(listar, c, tituloDe(campo), campo.preguntar, campo.ventana);
}

QString formulaDe(const CampoConfigurado &campo, const QString &c)
{
    // The result holds the verdict, then kSeparador, then the report; both callers split it that
    // way.
    return proPanelCampoCFG_xFN_PruebaCPOCA(false, c, campo.nombre, campo.campos, campo.pagina,
                                            campo.ventana);
}

// The normal form's values, read back the way the grid holds them.
QString valorDe(const QString &forma, const QString &clave)
{
    // From "INC:1;MIN:0;MAX:10" the key MIN gives "0". Keys are compared with their letter case,
    // and the first match wins.
    for (const QString &parte : forma.split(';'))
        if (parte.section(':', 0, 0) == clave)
            return parte.section(':', 1, 1);
    // A missing key reads as an empty text, not as an error.
    return QString();
}

// A stepped number: the normal form of its steps and limits, put on the
// page's step buttons and as the box's starting value.
class PruebaNumeroIncrementable : public PruebaConfiguracion
{
public:
    QString mensaje(const CampoConfigurado &campo, const QString &c) const override
    {
        if (proPanelCampoCFG_xFN_PruebaNUMIN(false, c, campo.ventana) == kResultadoError)
            return avisoNumero("INCORRECTO");
        return unirLineas({citada(c), "", "Resultado: CORRECTO"});
    }
    bool aplicar(const CampoConfigurado &campo, const QString &c, QString *rechazo) const override
    {
        const QString forma = proPanelCampoCFG_xFN_PruebaNUMIN(false, c, campo.ventana);
        if (forma == kResultadoError) {
            *rechazo = avisoNumero("PRUEBA NO SATISFACTORIA");
            return false;
        }
        // The grid takes the normal form here, unlike the other kinds, which store the text as it
        // was given.
        campo.campos.fijarCelda(campo.fila, ColCampos::DatosCONFIG, forma);
        const QString paso = valorDe(forma, "INC");
        const QString minimo = valorDe(forma, "MIN");
        const QString maximo = valorDe(forma, "MAX");
        PaginaDiseno &pagina = campo.pagina;
        const int i = campo.indice;
        // Each button carries the step and the limit in its own direction: with INC:1;MIN:0;MAX:10
        // the lower one gets 1 and 0, the upper one 1 and 10.
        pagina.fijarControlConfigurado(i, ControlConfigurado::PasoAbajo,
                                       PasoBoton{paso, minimo}.texto(), "Min: " + minimo);
        pagina.fijarControlConfigurado(i, ControlConfigurado::PasoArriba,
                                       PasoBoton{paso, maximo}.texto(), "Max: " + maximo);
        const QString formato = pagina.campo(i).marcoTag;
        // The box starts at the minimum, given twice: as a number laid out by the field's format,
        // and as the plain text of the normal form.
        pagina.fijarValor(
            i,
            descriptorCampo(TipoCampo::NumeroIncrementable).textoValor(core::Val(minimo), formato),
            minimo);
        return true;
    }
};

// A fixed list: its items, counted, go to the page's drop-down.
class PruebaListado : public PruebaConfiguracion
{
public:
    QString mensaje(const CampoConfigurado &, const QString &c) const override
    {
        // The number read here is one less than the count reported, hence the + 1 below: a result
        // of 2 is shown as 3 ítems.
        const int n = proPanelCampoCFG_xFN_PruebaLSTDO(false, c).toInt();
        return unirLineas({citada(c), "", "Resultado: " + QString::number(n + 1) + " ítems"});
    }
    bool aplicar(const CampoConfigurado &campo, const QString &c, QString *) const override
    {
        // The answer is not looked at: a list is applied whatever it holds, and no reason for a
        // refusal is ever given.
        proPanelCampoCFG_xFN_PruebaLSTDO(true, c);
        campo.campos.fijarCelda(campo.fila, ColCampos::DatosCONFIG, c);
        campo.pagina.fijarControlConfigurado(campo.indice, ControlConfigurado::Lista, c, QString());
        return true;
    }
};

// A date: whether it starts at the session's date; the page shows that date.
class PruebaFecha : public PruebaConfiguracion
{
public:
    QString mensaje(const CampoConfigurado &, const QString &c) const override
    {
        const bool hoy = proPanelCampoCFG_xFN_PruebaFECHA(false, c) != kResultadoError;
        return unirLineas(
            {citada(c), "", QString("Resultado: ") + (hoy ? "CORRECTO" : "INCORRECTO")});
    }
    bool aplicar(const CampoConfigurado &campo, const QString &c, QString *rechazo) const override
    {
        if (proPanelCampoCFG_xFN_PruebaFECHA(true, c) == kResultadoError) {
            *rechazo = kNoAplicable;
            return false;
        }
        campo.campos.fijarCelda(campo.fila, ColCampos::DatosCONFIG, c);
        // The grid keeps the configuration text while the page gets the session's date, so the
        // stored configuration is not tied to the day it was applied.
        const QDate fecha = data::sesion().ZUVGLvSesionFecha;
        PaginaDiseno &pagina = campo.pagina;
        pagina.fijarValor(campo.indice,
                          descriptorCampo(TipoCampo::Fecha)
                              .textoValor(fecha, pagina.campo(campo.indice).marcoTag),
                          core::Format(fecha));
        return true;
    }
};

// A query of the store: a list fills the page's drop-down with its rows, a
// search keeps the query for the page's search button.
class PruebaConsultaBD : public PruebaConfiguracion
{
public:
    explicit PruebaConsultaBD(bool busqueda) : m_busqueda(busqueda) {}
    QString mensaje(const CampoConfigurado &campo, const QString &c) const override
    {
        const PruebaConsulta r = consultaDe(campo, false, c);
        // A refused query is told apart first, because it gets its own explanation; the error
        // result below covers one that was not refused but still failed.
        if (r.rechazada) {
            QStringList lineas = {"INCORRECTO", "",
                                  "La consulta está vacía o no es una consulta SELECT permitida"};
            if (!r.motivo.isEmpty())
                lineas << "" << r.motivo;
            return unirLineas(lineas);
        }
        // Without a reason the message is empty, so the caller has no text to show.
        if (r.resultado == kResultadoError)
            return r.motivo.isEmpty() ? QString() : unirLineas({"INCORRECTO", "", r.motivo});
        return unirLineas({citada(c), "", "Resultado: " + r.resultado + " registros"});
    }
    bool aplicar(const CampoConfigurado &campo, const QString &c, QString *rechazo) const override
    {
        // Run with `listar` true, since a list control needs the rows and not their number.
        const PruebaConsulta r = consultaDe(campo, true, c);
        if (r.resultado == kResultadoError) {
            *rechazo = r.motivo.isEmpty() ? kNoAplicable : unirLineas({kNoAplicable, "", r.motivo});
            return false;
        }
        // The grid stores the query in both cases; only the page differs. A search control gets
        // the query too, a list control the rows just read.
        campo.campos.fijarCelda(campo.fila, ColCampos::DatosCONFIG, c);
        if (m_busqueda)
            campo.pagina.fijarControlConfigurado(campo.indice, ControlConfigurado::Busqueda, c,
                                                 QString());
        else
            campo.pagina.fijarControlConfigurado(campo.indice, ControlConfigurado::Lista,
                                                 r.resultado, QString());
        return true;
    }

private:
    bool m_busqueda;
};

// A formula: evaluated over the page's fields; one that fails, or that reads
// fields reading it back, is not applied.
class PruebaCalculado : public PruebaConfiguracion
{
public:
    QString mensaje(const CampoConfigurado &campo, const QString &c) const override
    {
        const QString r = formulaDe(campo, c);
        const QString veredicto = r.section(kSeparador, 0, 0);
        // Takes everything after the first separator, so a report that holds more of them is kept
        // whole.
        const QString informe = r.section(kSeparador, 1);
        return unirLineas(
            {veredicto == kResultadoError ? QString("INCORRECTO") : citada(c), "", informe});
    }
    bool aplicar(const CampoConfigurado &campo, const QString &c, QString *rechazo) const override
    {
        const QString r = formulaDe(campo, c);
        if (r.section(kSeparador, 0, 0) == kResultadoError) {
            // The report says why, as "Validar" shows it: the references
            // that fail, the characters left, the fields of a cycle.
            QStringList lineas = {kNoAplicable, "", "Resultado: ERR"};
            const QString informe = r.section(kSeparador, 1);
            if (!informe.isEmpty())
                lineas << "" << informe;
            *rechazo = unirLineas(lineas);
            return false;
        }
        campo.campos.fijarCelda(campo.fila, ColCampos::DatosCONFIG, c);
        campo.pagina.fijarControlConfigurado(campo.indice, ControlConfigurado::Igual, c, c);
        return true;
    }
};

const PruebaConfiguracion *pruebaDe(const CampoConfigurado &campo)
{
    const DescriptorCampo *tipo = descriptorCampo(objetoDe(campo));
    // Null for an unknown kind and for one whose descriptor gives no test; both callers check for
    // it.
    return tipo ? tipo->prueba() : nullptr;
}

} // namespace

const PruebaConfiguracion &pruebaNumeroIncrementable()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid; one object can serve every field because the class has no data members.
    static const PruebaNumeroIncrementable p;
    return p;
}

const PruebaConfiguracion &pruebaListado()
{
    static const PruebaListado p;
    return p;
}

const PruebaConfiguracion &pruebaFecha()
{
    static const PruebaFecha p;
    return p;
}

const PruebaConfiguracion &pruebaListadoBD()
{
    // False selects the list variant, whose page control receives rows.
    static const PruebaConsultaBD p(false);
    return p;
}

const PruebaConfiguracion &pruebaBuscarBD()
{
    // True selects the search variant, an object separate from the one pruebaListadoBD returns.
    static const PruebaConsultaBD p(true);
    return p;
}

const PruebaConfiguracion &pruebaCalculado()
{
    static const PruebaCalculado p;
    return p;
}

QString mensajeValidar(const CampoConfigurado &campo, const QString &c)
{
    const PruebaConfiguracion *prueba = pruebaDe(campo);
    return prueba ? prueba->mensaje(campo, c) : QString();
}

bool aplicarConfiguracion(const CampoConfigurado &campo, const QString &c, QString *rechazo)
{
    // Cleared first, so that false with an empty `rechazo` means the kind has no test, while a
    // refusal by a test brings its reason.
    rechazo->clear();
    const PruebaConfiguracion *prueba = pruebaDe(campo);
    return prueba && prueba->aplicar(campo, c, rechazo);
}

} // namespace structures
