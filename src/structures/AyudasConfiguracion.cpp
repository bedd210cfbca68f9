/*
 * Builds the help box, caption and text, for the configurable kinds of field. ayudaConfiguracion
 * finds the descriptor of a kind and asks it for its help; the functions before it each assemble
 * one kind's text. They write it as a list of lines, where an empty string is a blank line, and
 * the shared ayuda joins them. The two kinds that run a query share one block of example lines, so
 * a change there reaches both.
 */
#include "structures/AyudasConfiguracion.h"

#include "structures/TiposCampo.h"

#include <QStringList>

namespace structures
{

namespace
{

// The texts are the program's own: their spelling and spacing stay as they are.
QStringList consultaEjemplo()
{
    // Each comma ends a line of the help; literals that follow one another without a comma are one
    // long line. The list starts with its own heading and ends without a blank line, so what a
    // caller appends comes directly below the last rule.
    return {"Ejemplo",
            "SELECT <CAMPO_MOSTRAR> FROM <TABLA> WHERE <CAMPO_BUSCAR> LIKE "
            "`%<VALOR_BUSCAR>%`;<BASE DE DATOS>",
            "",
            "- <CAMPO_MOSTRAR>: Campo que se mostrará y se guardará en el documento",
            "- <TABLA>: Tabla que contiene <CAMPO_MOSTRAR> y <CAMPO_BUSCAR>",
            "- <CAMPO_BUSCAR>: Campo en que se buscará",
            "- <VALOR_BUSCAR>: Información a buscar",
            "- <BASE DE DATOS>: Base de datos a usar y que contiene <TABLA> es: ZUV DATOS o ZUV "
            "REFERENCIA",
            "",
            "IMPORTANTE",
            "- <VALOR_BUSCAR> puede ir entre los caracteres: ` si es texto. # si es fecha o SIN "
            "caracter si es número",
            "- Entre <CAMPO_BUSCAR> y <VALOR_BUSCAR> puede usar los operadores = >= <=  y más "
            "dependiendo del tipo de datos. Igualmente puede usar 'LIKE %<VALOR_BUSCAR>%' que "
            "quiere decir CONTIENE o 'LIKE %<VALOR_BUSCAR>' que quiere decir COMIENZA CON",
            "- No existe relación o integridad referencial <CAMPO_MOSTRAR> es la información "
            "guardada.",
            "- Puede hacer uso de: SELECT, FROM, WHERE, <CAMPO_BUSCAR>, <TABLA>",
            "- No puede usar: CREATE TABLE, ALTER TABLE, INSERT INTO, UPDATE, DELETE"};
}

AyudaConfiguracion ayuda(const QString &titulo, const QStringList &lineas)
{
    // The break goes between lines only, so the text has none added at its end, and {"a", "", "b"}
    // gives a, a blank line and b.
    return {titulo, lineas.join("\r\n")};
}

} // namespace

AyudaConfiguracion ayudaNumeroIncrementable()
{
    // The example has the form that valorDe in BotonesConfiguracion.cpp reads back: upper-case
    // keys, a colon before the value, semicolons between pairs.
    return ayuda("Número Incrementable",
                 {"Es un campo que permite aumentar o disminuir un valor numérico", "",
                  "Permite usar las variables", "INC, MIN, MAX", "", "Predeterminado",
                  "INC:1;MIN:TAMAÑOmin;MAX:TAMAÑOmax", "", "Notas",
                  "Variables en mayúsculas, asignar el valor con ':' , para separar cada variable "
                  "con ';'",
                  "", "Ejemplo", "INC:1;MIN:1;MAX:10"});
}

AyudaConfiguracion ayudaListado()
{
    return ayuda("Listado",
                 {"Es una lista de ítems para seleccionar uno único. Cada ítem debse ser separado "
                  "con ';'",
                  "", "Ejemplo", "Ítem1;Ítem2;Ítem3..."});
}

AyudaConfiguracion ayudaListadoBD()
{
    // The lists are spelled out as QStringList because they are added with +, which a bare braced
    // list does not allow. The empty string before the example keeps a blank line between it and
    // the introduction.
    return ayuda(
        "Buscar en BD",
        QStringList{"Es una lista de ítems obtenidos de una base de datos. Requiere una "
                    "instrucción SQL que da como resultado uno o varios registros para "
                    "conformar la lista permanente",
                    ""} +
            consultaEjemplo() +
            QStringList{"Notas: Este campo dispone de una lista. El campo <CAMPO_CONDICIÓN> "
                        "es opcional. Sin embargo es habitual colocar condiciones en éste "
                        "campo"});
}

AyudaConfiguracion ayudaBuscarBD()
{
    // Same layout as ayudaListadoBD but without closing notes: the example block is the last thing
    // shown.
    return ayuda("Buscar en BD",
                 QStringList{"Es un campo que permite buscar en la base de datos. Requiere una "
                             "instrucción SQL que puede dar uno o varios registros como resultado. "
                             "Si son varios, muestra un listado",
                             ""} +
                     consultaEjemplo());
}

AyudaConfiguracion ayudaFecha()
{
    return ayuda("Fecha",
                 {"Es un campo que permite guardar una fecha", "", "Permite usar una sola variable",
                  "HOY", "", "Notas",
                  "Solo configurar sí requiere que al iniciar el campo, éste inicie con la fecha "
                  "del día. Si se usa no puede agregar ninguna otra configuración",
                  "", "Ejemplo", "HOY"});
}

AyudaConfiguracion ayudaCalculado()
{
    // References take the field's name in brackets, as in [cpo1], not its title.
    return ayuda("Campo Calculado",
                 {"Es un campo que muestra el resultado de una fórmula matemática que SOLO incluye "
                  "campos numéricos; y guarda el valor que resulta del cálculo.",
                  "", "REGLAS:",
                  "- Campos: Usar el 'Nombre del campo' entre corchetes así: [cpoNombreCampo]",
                  "- Tipos de campos válidos: Número, Número incrementable ",
                  "- Otros tipos válidos: Texto corto, Listado, Listado de BD, Buscar en BD; "
                  "siempre que sea seguro que contengan números al menos predeterminado.",
                  "- Campos calculados. No puede incluir el mismo Campo calculado, además deberá "
                  "asegurarse que los Campos calculados se calculen ANTES",
                  "- Operadores válidos: + - * / \\ ^",
                  "- Funcionamieno: al hacer clic en el botón de '=' o en el evento GUARDAR. No es "
                  "automático",
                  "", "Ejemplo", "(([cpo1] * [cpo2]) / [cpo3]) + 100)"});
}

AyudaConfiguracion ayudaConfiguracion(const QString &objeto)
{
    const DescriptorCampo *d = descriptorCampo(objeto);
    // An unknown kind has no descriptor and gets an empty caption and text instead of an error.
    return d ? d->ayuda() : AyudaConfiguracion();
}

} // namespace structures
