#include "structures/BotonesConfiguracion.h"

#include "core/Regional.h"
#include "data/Sesion.h"
#include "structures/Campo.h"
#include "structures/ModeloCampos.h"
#include "structures/PaginaDiseno.h"

#include <QStringList>

namespace structures
{

namespace
{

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
    return probarConsulta(listar, c, tituloDe(campo), campo.preguntar, campo.ventana);
}

QString formulaDe(const CampoConfigurado &campo, const QString &c)
{
    return proPanelCampoCFG_xFN_PruebaCPOCA(false, c, campo.nombre, campo.campos, campo.pagina,
                                            campo.ventana);
}

// The normal form's values, read back the way the grid holds them.
QString valorDe(const QString &forma, const QString &clave)
{
    for (const QString &parte : forma.split(';'))
        if (parte.section(':', 0, 0) == clave)
            return parte.section(':', 1, 1);
    return QString();
}

} // namespace

QString mensajeValidar(const CampoConfigurado &campo, const QString &c)
{
    const QString objeto = objetoDe(campo);
    if (objeto == "NUMIN") {
        if (proPanelCampoCFG_xFN_PruebaNUMIN(false, c, campo.ventana) == kResultadoError)
            return avisoNumero("INCORRECTO");
        return unirLineas({c, "", "Resultado: CORRECTO"});
    }
    if (objeto == "LSTDO") {
        const int n = proPanelCampoCFG_xFN_PruebaLSTDO(false, c).toInt();
        return unirLineas({c, "", "Resultado: " + QString::number(n + 1) + " ítems"});
    }
    if (objeto == "FECHA") {
        const bool hoy = proPanelCampoCFG_xFN_PruebaFECHA(false, c) != kResultadoError;
        return unirLineas({c, "", QString("Resultado: ") + (hoy ? "CORRECTO" : "INCORRECTO")});
    }
    if (objeto == "LSTBD" || objeto == "BUSBD") {
        const PruebaConsulta r = consultaDe(campo, false, c);
        if (r.rechazada)
            return unirLineas(
                {"INCORRECTO", "", "La consulta está vacía o no es una consulta SELECT permitida"});
        if (r.resultado == kResultadoError)
            return QString();
        return unirLineas({c, "", "Resultado: " + r.resultado + " registros"});
    }
    if (objeto == "CPOCA") {
        const QString r = formulaDe(campo, c);
        const QString veredicto = r.section(kSeparador, 0, 0);
        const QString informe = r.section(kSeparador, 1);
        return unirLineas({veredicto == kResultadoError ? QString("INCORRECTO") : c, "", informe});
    }
    return QString();
}

bool aplicarConfiguracion(const CampoConfigurado &campo, const QString &c, QString *rechazo)
{
    const QString objeto = objetoDe(campo);
    ModeloCampos &grid = campo.campos;
    PaginaDiseno &pagina = campo.pagina;
    const int i = campo.indice;
    auto rechazar = [rechazo](const QString &m) {
        *rechazo = m;
        return false;
    };
    rechazo->clear();
    if (objeto == "NUMIN") {
        const QString forma = proPanelCampoCFG_xFN_PruebaNUMIN(false, c, campo.ventana);
        if (forma == kResultadoError)
            return rechazar(avisoNumero("PRUEBA NO SATISFACTORIA"));
        grid.fijarCelda(campo.fila, ColCampos::DatosCONFIG, forma);
        const QString paso = valorDe(forma, "INC");
        const QString minimo = valorDe(forma, "MIN");
        const QString maximo = valorDe(forma, "MAX");
        pagina.fijarControlConfigurado(i, ControlConfigurado::PasoAbajo, paso + kSeparador + minimo,
                                       "Min: " + minimo);
        pagina.fijarControlConfigurado(i, ControlConfigurado::PasoArriba,
                                       paso + kSeparador + maximo, "Max: " + maximo);
        const QString formato = pagina.campo(i).marcoTag;
        pagina.fijarValor(i, core::FormatRegional(core::Val(minimo), formato), minimo);
    } else if (objeto == "LSTDO") {
        proPanelCampoCFG_xFN_PruebaLSTDO(true, c);
        grid.fijarCelda(campo.fila, ColCampos::DatosCONFIG, c);
        pagina.fijarControlConfigurado(i, ControlConfigurado::Lista, c, QString());
    } else if (objeto == "LSTBD" || objeto == "BUSBD") {
        const PruebaConsulta r = consultaDe(campo, true, c);
        if (r.resultado == kResultadoError)
            return rechazar(kNoAplicable);
        grid.fijarCelda(campo.fila, ColCampos::DatosCONFIG, c);
        if (objeto == "LSTBD")
            pagina.fijarControlConfigurado(i, ControlConfigurado::Lista, r.resultado, QString());
        else
            pagina.fijarControlConfigurado(i, ControlConfigurado::Busqueda, c, QString());
    } else if (objeto == "FECHA") {
        if (proPanelCampoCFG_xFN_PruebaFECHA(true, c) == kResultadoError)
            return rechazar(kNoAplicable);
        grid.fijarCelda(campo.fila, ColCampos::DatosCONFIG, c);
        const QDate fecha = data::sesion().ZUVGLvSesionFecha;
        pagina.fijarValor(i, core::Format(fecha, pagina.campo(i).marcoTag), core::Format(fecha));
    } else if (objeto == "CPOCA") {
        if (formulaDe(campo, c).section(kSeparador, 0, 0) == kResultadoError) {
            QStringList lineas = {kNoAplicable, "", "Resultado: ERR"};
            const QString ciclo = cicloDeFormula(c, campo.nombre, campo.campos);
            if (!ciclo.isEmpty())
                lineas << "" << ciclo;
            return rechazar(unirLineas(lineas));
        }
        grid.fijarCelda(campo.fila, ColCampos::DatosCONFIG, c);
        pagina.fijarControlConfigurado(i, ControlConfigurado::Igual, c, c);
    } else {
        return false;
    }
    return true;
}

} // namespace structures
