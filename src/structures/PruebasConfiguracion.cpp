#include "structures/PruebasConfiguracion.h"

#include "core/ErrorRegistro.h"
#include "core/EvaluadorCalculo.h"
#include "core/Regional.h"
#include "data/Bd.h"
#include "data/Conexiones.h"
#include "data/Errores.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"
#include "structures/AlmacenConsulta.h"
#include "structures/Campo.h"
#include "structures/LimitesNumero.h"
#include "structures/ModeloCampos.h"
#include "structures/PaginaDiseno.h"
#include "structures/RevisionLlenado.h"
#include "structures/TiposCampo.h"
#include "ui/Mensajes.h"

#include <QHash>
#include <QStringList>
#include <QVector>

namespace structures
{

namespace
{

const char *const kVentanaPruebas = "APLwDocumentosAdmin";
const QString kFinLinea = QStringLiteral("\r\n");

void registrarFalloPrueba(const QVariant &numero, const QString &descripcion, const QString &fuente,
                          const char *rutina, QWidget *ventana)
{
    core::proErrorRegistrar(numero, descripcion, fuente, kVentanaPruebas, rutina,
                            data::sesion().ZUVGLvUsuarioNombre, kDetallePrueba, ventana, true);
}

// A statement the check refuses says why in the log, not in the error
// window: "Validar" shows the reason itself.
void registrarRechazo(const QString &motivo, const char *rutina, QWidget *ventana)
{
    core::proErrorRegistrar(data::Errores::kSentenciaNoValida, motivo, "Clinara", kVentanaPruebas,
                            rutina, data::sesion().ZUVGLvUsuarioNombre, kDetallePrueba, ventana,
                            false);
}

// Why a query the check ran gave no rows: the store's words, cut.
QString textoNoSeEjecuto(const QString &motivo)
{
    return "La base de datos no pudo ejecutar la consulta: " + data::Texto::recortado(motivo, 300);
}

// Designer SQL may only read; these words, in capitals, are refused at once
// (the first found, "" for none).
QString palabraRechazada(const QString &texto)
{
    static const char *const palabras[] = {"CREATE TABLE", "ALTER TABLE", "INSERT INTO", "UPDATE",
                                           "DELETE"};
    for (const char *p : palabras)
        if (texto.contains(QLatin1String(p), Qt::CaseSensitive))
            return QLatin1String(p);
    return QString();
}

// The kinds whose value a formula may use, and where the page keeps it.
bool tipoCalculable(const QString &objeto)
{
    const DescriptorCampo *tipo = descriptorCampo(objeto);
    return tipo && tipo->calculable();
}

QString valorEnPagina(const QString &objeto, const ControlCampo &control)
{
    const DescriptorCampo *tipo = descriptorCampo(objeto);
    return tipo && tipo->valorNumerico() ? control.valorTag : control.valorTexto;
}

struct ReferenciaFormula {
    QString nombre;
    bool valida = false; // a usable field holding a number
    QString valor;
};

// The formula with every "[name]" (exact letters) replaced by its value, or
// removed.
QString sustituir(const QString &formula, const QVector<ReferenciaFormula> &refs)
{
    QString r;
    int i = 0;
    while (i < formula.size()) {
        bool hecho = false;
        for (const ReferenciaFormula &ref : refs) {
            const QString marca = '[' + ref.nombre + ']';
            if (formula.mid(i, marca.size()) != marca)
                continue;
            const QString v = ref.valida ? ref.valor : QString();
            r += v;
            i += marca.size();
            hecho = true;
            break;
        }
        if (!hecho) {
            r += formula.at(i++);
        }
    }
    return r;
}

} // namespace

QString proPanelCampoCFG_xFN_PruebaNUMIN(bool inListar, const QString &inTexto, QWidget *ventana)
{
    Q_UNUSED(inListar)
    if (inTexto.trimmed().isEmpty())
        return kResultadoError;
    LimitesNumero l;
    bool desborde = false;
    if (!leerLimitesNumero(inTexto, &l, &desborde)) {
        if (desborde)
            registrarFalloPrueba(data::Errores::kDesbordamiento, "Desbordamiento", "Clinara",
                                 "proPanelCampoCFG_xFN_PruebaNUMIN", ventana);
        return kResultadoError;
    }
    return QString("INC:%1;MIN:%2;MAX:%3").arg(l.paso).arg(l.minimo).arg(l.maximo);
}

QString proPanelCampoCFG_xFN_PruebaLSTDO(bool inListar, const QString &inTexto)
{
    Q_UNUSED(inListar)
    return QString::number(inTexto.isEmpty() ? -1 : int(inTexto.count(';')));
}

QString proPanelCampoCFG_xFN_PruebaFECHA(bool inListar, const QString &inTexto)
{
    Q_UNUSED(inListar)
    return inTexto == QLatin1String("HOY") ? inTexto : kResultadoError;
}

PruebaConsulta probarConsulta(bool inListar, const QString &inTexto, const QString &inTitulo,
                              const PreguntaBusqueda &preguntar, QWidget *ventana)
{
    static const char *const rutina = "proPanelCampoCFG_xFN_PruebaBD";
    PruebaConsulta r{kResultadoError, true, {}};
    if (inTexto.trimmed().isEmpty())
        return r;
    const QString palabra = palabraRechazada(inTexto);
    if (!palabra.isEmpty()) {
        r.motivo = QString("La configuración contiene «%1», y una lista solo puede leer datos.")
                       .arg(palabra);
        registrarRechazo(r.motivo, rutina, ventana);
        return r;
    }
    const QStringList piezas = inTexto.split(';');
    if (piezas.size() < 2) {
        r.rechazada = false;
        registrarFalloPrueba(data::Errores::kFueraDeIntervalo,
                             "La configuración no indica el almacén de la consulta.", "Clinara",
                             rutina, ventana);
        return r;
    }
    const QString consulta = piezas.at(0);
    // The marker is asked for in any letter case but only the exact one is
    // bound; without an answer it binds its own text, as if left in place.
    static const QString marca = QStringLiteral("<Valor a Buscar>");
    QString valor = marca;
    if (consulta.toUpper().contains(marca.toUpper()) && preguntar) {
        const QString respuesta = preguntar(inTitulo);
        if (!respuesta.isEmpty())
            valor = respuesta;
    }
    const data::Sesion &s = data::sesion();
    const QString cadena =
        almacenPrincipal(piezas.at(1)) ? s.ZUVGLvConexionDatos : s.ZUVGLvConexionReferencia;
    // Read as the store that runs it reads it (E'' and $$ exist on a server only).
    data::FuenteDatos fuente;
    const bool servidor = data::Conexiones::resolver(cadena, fuente) && fuente.driver == "QPSQL";
    QString sentencia;
    QVariantList valores;
    if (!data::Bd::prepararConsultaUsuario(consulta, valor, true, sentencia, valores, &r.motivo,
                                           servidor)) {
        registrarRechazo(r.motivo, rutina, ventana);
        return r;
    }
    r.rechazada = false;
    const data::ResultadoBd filas = data::Bd::consultarSoloLectura(cadena, consulta, valor, true);
    if (!filas.ok && filas.error.numero == data::Errores::kSentenciaNoValida) {
        r.rechazada = true;
        r.motivo = filas.error.descripcion;
        registrarRechazo(r.motivo, rutina, ventana);
        return r;
    }
    if (!filas.ok) {
        // The store's reason is what "Validar" and "Aplicar" say: one box,
        // the failure in the log.
        r.motivo = textoNoSeEjecuto(filas.error.motivo());
        core::proErrorRegistrar(filas.error.numero, filas.error.descripcion, filas.error.fuente,
                                kVentanaPruebas, rutina, data::sesion().ZUVGLvUsuarioNombre,
                                kDetallePrueba, ventana, false);
        return r;
    }
    if (!inListar) {
        r.resultado = QString::number(filas.filas.size());
        return r;
    }
    r.resultado = textoListaFilas(filas.filas);
    return r;
}

QString proPanelCampoCFG_xFN_PruebaBD(bool inListar, const QString &inTexto,
                                      const QString &inTitulo, const PreguntaBusqueda &preguntar,
                                      QWidget *ventana)
{
    return probarConsulta(inListar, inTexto, inTitulo, preguntar, ventana).resultado;
}

QString cicloDeFormula(const QString &inTexto, const QString &inCampo, const ModeloCampos &campos)
{
    QVector<CampoRegistro> filas = campos.registros();
    bool propia = false;
    for (CampoRegistro &r : filas) {
        if (r.Campo == inCampo && r.Objeto.tipo() == TipoCampo::Calculado) {
            r.DatosCONFIG = inTexto;
            propia = true;
        }
    }
    if (!propia) {
        CampoRegistro r;
        r.Campo = inCampo;
        r.Objeto = ObjetoCampo(TipoCampo::Calculado);
        r.Activo = true;
        r.DatosCONFIG = inTexto;
        filas.append(r);
    }
    const QStringList nombres = calculadosEnCiclo(filas, inCampo);
    // A formula naming its own field is refused as such already.
    if (nombres.isEmpty() || nombres == QStringList{inCampo})
        return QString();
    return core::EvaluadorCalculo::descripcion(core::EvaluadorCalculo::Error::CamposEnCiclo,
                                               nombrarCalculados(filas, nombres));
}

QString proPanelCampoCFG_xFN_PruebaCPOCA(bool inListar, const QString &inTexto,
                                         const QString &inCampo, const ModeloCampos &campos,
                                         const PaginaDiseno &pagina, QWidget *ventana)
{
    Q_UNUSED(inListar)
    const QString error = kResultadoError + kSeparador;
    if (inTexto.trimmed().isEmpty())
        return error + "Vacío";
    if (!inTexto.contains(']'))
        return error + "No hay campos identificados y/o un cálculo para realizar";
    const QStringList nombres = core::EvaluadorCalculo::referencias(inTexto);
    if (nombres.isEmpty())
        return error + "No se encontraron campos o éstos no aparecen correctamente";

    QString existentes, validos, valores;
    bool fallo = false;
    QVector<ReferenciaFormula> refs;
    for (const QString &nombre : nombres) {
        ReferenciaFormula ref;
        ref.nombre = nombre;
        // As the report quotes it: a stored formula may hold any name.
        const QString n = data::Texto::recortado(nombre);
        // The page reads this name as its date stamp, whatever field bears it.
        if (nombre == kNombreSelloFecha) {
            const QString linea = n + ": {OBJETO NO VALIDO}" + kFinLinea;
            existentes += n + ": OK" + kFinLinea;
            validos += linea;
            valores += linea;
            fallo = true;
            refs << ref;
            continue;
        }
        // With its letters as written, as the page looks it up: a name that
        // differs only in case is no field there, and would give "ERR".
        int fila = 0;
        for (int f = 1; f <= campos.filas() && fila == 0; ++f)
            if (campos.celda(f, ColCampos::Campo).toString() == nombre)
                fila = f;
        if (fila == 0) {
            const QString linea = n + ": {DESCONOCIDO}" + kFinLinea;
            existentes += linea;
            validos += linea;
            valores += linea;
            fallo = true;
            refs << ref;
            continue;
        }
        existentes += n + ": OK" + kFinLinea;
        const QString objeto = campos.celda(fila, ColCampos::Objeto).toString();
        if (nombre == inCampo || !tipoCalculable(objeto)) {
            const QString linea = n + ": {OBJETO NO VALIDO}" + kFinLinea;
            validos += linea;
            valores += linea;
            fallo = true;
            refs << ref;
            continue;
        }
        validos += n + ": OK" + kFinLinea;
        const int indice = campos.celda(fila, ColCampos::objINDX).toInt();
        ref.valor = valorEnPagina(objeto, pagina.campo(indice));
        ref.valida = core::IsNumeric(ref.valor);
        valores += n + ": '" + data::Texto::recortado(ref.valor, data::Texto::kCitaValor) + "'" +
                   (ref.valida ? "" : " {VALOR NO VALIDO}") + kFinLinea;
        fallo = fallo || !ref.valida;
        refs << ref;
    }
    QString informe = "- Campos existentes: " + kFinLinea + existentes + kFinLinea + kFinLinea +
                      "- Campos válidos:" + kFinLinea + validos + kFinLinea + kFinLinea +
                      "- Valores válidos:" + kFinLinea + valores + kFinLinea + kFinLinea +
                      "- Resultado:";
    // A cycle is refused whatever the values the page holds now.
    const QString ciclo = cicloDeFormula(inTexto, inCampo, campos);
    if (!ciclo.isEmpty())
        return error + informe + kFinLinea +
               data::Texto::recortado(inTexto, data::Texto::kCitaValor) + " = {ERR: " + ciclo + "}";
    if (fallo)
        return error + informe;

    const QString sustituida = sustituir(inTexto, refs);
    // The characters as the calculation checks them: a value is bound as the
    // number it reads as (checked above), so its marks ("1.500", "12,5",
    // "$ 5") are no operators, while a decimal mark written in the formula is.
    if (core::EvaluadorCalculo::caracterNoReconocido(inTexto) >= 0)
        return error + informe + kFinLinea +
               data::Texto::recortado(sustituida, data::Texto::kCitaValor) +
               " = {ERR: INCLUYE OPERADORES O CARACTERES NO RECONOCIDOS}";
    QHash<QString, QString> porNombre;
    for (const ReferenciaFormula &ref : refs)
        porNombre.insert(ref.nombre, ref.valor);
    const core::EvaluadorCalculo::Resultado calculo =
        core::EvaluadorCalculo::evaluar(inTexto, [&porNombre](const QString &nombre) {
            return porNombre.contains(nombre)
                       ? core::EvaluadorCalculo::Valor::deTexto(porNombre.value(nombre))
                       : core::EvaluadorCalculo::Valor::noEncontrado();
        });
    if (!calculo.ok) {
        ui::Mensajes::informar(ventana, calculo.error, ui::IconoMensaje::Critico);
        return error;
    }
    return kSeparador + informe + kFinLinea +
           data::Texto::recortado(sustituida, data::Texto::kCitaValor) + " = " + calculo.texto;
}

} // namespace structures
