#include "app/Programa.h"
#include "data/Bd.h"
#include "data/Esquema.h"
#include "data/Sesion.h"
#include "editor/APLwDocumentos.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "fixtures/EntradaPrograma.h"
#include "structures/APLwDocumentosAdmin.h"
#include "structures/AlmacenConsulta.h"
#include "structures/ModeloCampos.h"
#include "structures/TablaDatos.h"
#include "ui/BotonPlano.h"
#include "ui/Rejilla.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using structures::APLwDocumentosAdmin;

// A stored structure whose field bears a name an earlier build allowed and
// this one refuses to a new field (a word a store reserves: "Window",
// "user", "Array", "order"), met as a user meets it: the structures window
// works it out and exports it ("Opciones" › "Exportar documento"); on a store
// without it, "Importar documento" takes the file, the field keeps its name
// in the field settings, "Guardar" stores it with its data table, and its
// export is the same file, byte for byte. An entry on it is worked out and
// stored, and a list's query reads the field's column. A person naming a
// field anew still may not take such a word.
class TstNombreHeredado : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;
    QTemporaryDir m_raiz;

    static constexpr const char *kDocumento = "Palabra";
    static constexpr const char *kTitulo = "Con palabra";

    PlataformaPrueba &plataforma() { return *m_clinica->plataforma(); }

    // What a road said, and nothing else since the last call.
    QString dicho()
    {
        const QString t = plataforma().textos().join(" | ");
        plataforma().mensajes.clear();
        return t;
    }

    // The structure as an earlier build stored it: a number field `nombre`
    // starting at 7 and a calculated field doubling it, its rows written
    // as that build wrote them and its data table as it stands on this
    // build's store.
    bool guardadaAntes(const QString &nombre)
    {
        const QString insertar =
            "INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, Objeto, "
            "MLateral, MSuperior, TAncho, TAlto, Formato, Tamaño, Datos, Requerido, Activo) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
        if (!m_clinica->ejecutar(
                "INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) VALUES (?, ?, ?)",
                {kDocumento, kTitulo, true}) ||
            !m_clinica->ejecutar(insertar, {kDocumento, 1, nombre, "Valor", "NUMER", "1", "1", "5",
                                            "1", "", "Byte (0 a 255)", "ZUV5¶7¶", "0", true}) ||
            !m_clinica->ejecutar(insertar,
                                 {kDocumento, 2, "cpoDoble", "Doble", "CPOCA", "1", "3", "5", "1",
                                  "", "", "ZUV5¶¶[" + nombre + "]*2", "0", true}))
            return false;
        structures::CampoRegistro valor;
        valor.Campo = nombre;
        valor.Objeto = "NUMER";
        valor.Tamano = "Byte (0 a 255)";
        structures::CampoRegistro doble;
        doble.Campo = "cpoDoble";
        doble.Objeto = "CPOCA";
        data::Conexion c(m_clinica->cadenaDatos());
        const structures::SentenciaTabla s =
            structures::sentenciaCrearTabla(c, kDocumento, {valor, doble});
        return s.ok && c.ejecutar(s.sql).ok;
    }

    // The structure and its data table gone, as on a clinic that never had it.
    bool quitarEstructura()
    {
        data::Conexion c(m_clinica->cadenaDatos());
        if (data::Esquema::tablaExiste(c, kDocumento) &&
            !c.ejecutar("DROP TABLE " + c.identificador(kDocumento)).ok)
            return false;
        return m_clinica->ejecutar("DELETE FROM EstructuraDocumentosD") &&
               m_clinica->ejecutar("DELETE FROM EstructuraDocumentos");
    }

    // "Opciones" › the menu's button `boton` (1 import, 2 export) with `archivo` chosen.
    void opcion(APLwDocumentosAdmin &w, int boton, const QString &archivo)
    {
        plataforma().archivos.enqueue(archivo);
        clicComoPersona(control(w, "BotonOpciones"));
        clicComoPersona(control(w, "BotonOpcionesMenuBTN", boton));
    }

    // What the page's "=" of the calculated field gives: the message, or its box.
    QString igual(QWidget &w)
    {
        clicComoPersona(control(w, "DocumentoOBJ_CALbtn(2)"));
        const QString mensaje = dicho();
        return mensaje.isEmpty() ? control<QLineEdit>(w, "DocumentoOBJ_CAL(2)")->text() : mensaje;
    }

    static QByteArray leer(const QString &ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        QVERIFY(app::instalarPrograma().isEmpty());
        QVERIFY(m_clinica->agregarPaciente("H1", "Ana Pérez", "123"));
        entrada_programa::confirmarGuardadosEn(*m_clinica);
    }

    void init()
    {
        QVERIFY(quitarEstructura());
        for (const char *t :
             {"DocumentosD", "DocumentosP", "DocumentosC", "DocumentosIdentidad", "Documentos"})
            QVERIFY(m_clinica->ejecutar(QString("DELETE FROM %1").arg(t)));
        QVERIFY(m_clinica->sesionDeDocumentos(QDate(2026, 12, 11), m_raiz.path()));
        data::sesion().ZUVGLvPermisoConfiguracionAcceso = true;
        plataforma().mensajes.clear();
        plataforma().archivos.clear();
        plataforma().respuestas.clear();
    }

    void cleanup() { QVERIFY(entrada_programa::cerrarEditores()); }

    void idaYVuelta_data()
    {
        QTest::addColumn<QString>("nombre");
        // Words a store reserves, which earlier builds let a field take.
        for (const char *n : {"Window", "user", "Array", "order"})
            QTest::newRow(n) << QString(n);
        // Ordinary names, and names that only look like those words.
        for (const char *n : {"Peso", "cpoPeso", "Usuario", "Ordenes", "Ventana", "ORDEN2"})
            QTest::newRow(n) << QString(n);
    }

    void idaYVuelta()
    {
        QFETCH(QString, nombre);
        QVERIFY(guardadaAntes(nombre));
        const QString primero = m_raiz.filePath("primero.mvvdcc");
        const QString segundo = m_raiz.filePath("segundo.mvvdcc");
        {
            APLwDocumentosAdmin w;
            w.show();
            QApplication::setActiveWindow(&w);
            QVERIFY(QTest::qWaitForWindowActive(&w));
            auto *lista = control<ui::Rejilla>(w, "ListaDatos");
            QCOMPARE(lista->filas(), 1);
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                              lista->visualRect(lista->model()->index(0, 1)).center());
            QCOMPARE(w.ZUVLCvFormDatosProceso(), 2);
            QCOMPARE(igual(w), QString("14"));
            opcion(w, 2, primero);
            QCOMPARE(dicho(), QString("Documento exportado en completo exito"));
            QVERIFY(leer(primero).contains(("\r\n" + nombre + "¶Valor¶NUMER¶").toLatin1()));
        }
        QVERIFY(quitarEstructura());

        APLwDocumentosAdmin w;
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        opcion(w, 1, primero);
        QCOMPARE(dicho(), QString());
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 1);
        QCOMPARE(w.PanelCamposLST().fila(1).Campo, nombre);

        // The field settings show the name it came with, and take it; a
        // word a store reserves, written there anew, is refused.
        clicComoPersona(control(w, "BotonPaneles"));
        clicComoPersona(control(w, "BotonPanelesMenuBTN(3)"));
        QTest::mouseClick(control<QLabel>(w, "DocumentoOBJ_TTL(1)"), Qt::LeftButton);
        auto *caja = control<QLineEdit>(w, "PanelCampoCFG_ItemTXT(1)");
        auto *titulo = control<QLineEdit>(w, "PanelCampoCFG_ItemTXT(2)");
        QCOMPARE(caja->text(), nombre);
        QVERIFY(caja->isEnabled());
        clicComoPersona(caja);
        QTRY_VERIFY(caja->hasFocus());
        clicComoPersona(titulo);
        QTRY_VERIFY(titulo->hasFocus());
        QCOMPARE(dicho(), QString());
        for (const char *nuevo : {"select", "Window", "ORDER"}) {
            if (nombre.compare(nuevo, Qt::CaseInsensitive) == 0)
                continue;
            clicComoPersona(caja);
            QTRY_VERIFY(caja->hasFocus());
            caja->setText(nuevo); // pasted with the mouse: no "cpo" put before it
            clicComoPersona(titulo);
            QTRY_COMPARE(plataforma().textos(),
                         QStringList{"Esa palabra no sirve. Por favor cambiarla"});
            QTRY_VERIFY(caja->hasFocus());
            plataforma().mensajes.clear();
        }
        caja->setText(nombre);
        clicComoPersona(titulo);
        QTRY_VERIFY(titulo->hasFocus());
        QCOMPARE(dicho(), QString());
        QCOMPARE(igual(w), QString("14"));

        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        clicComoPersona(control(w, "BotonGuardar"));
        const QString guardado = dicho();
        QVERIFY2(guardado.contains(" | ¡GUARDADO!"), qPrintable(guardado));
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 2);
        opcion(w, 2, segundo);
        QCOMPARE(dicho(), QString("Documento exportado en completo exito"));
        QCOMPARE(leer(segundo), leer(primero));
        w.close();

        // An entry on it: worked out, stored, and read by a list's query
        // naming the column as the store keeps it.
        editor::APLwDocumentos *e = entrada_programa::entradaNueva(kDocumento, "H1", "Ana Pérez");
        QVERIFY(e);
        QCOMPARE(igual(*e), QString("14"));
        clicComoPersona(control<ui::BotonPlano>(*e, "BotonGuardar"));
        QVERIFY2(e->estado().ZUVDOCvFormDatosProceso == 2, qPrintable(dicho()));
        const auto lista = [this](const QString &sql) {
            const data::ResultadoBd r =
                data::Bd::consultarSoloLectura(m_clinica->cadenaDatos(), sql);
            return r.ok ? structures::textoListaFilas(r.filas) : r.error.descripcion;
        };
        QCOMPARE(
            lista(QString("SELECT \"%1\" FROM palabra WHERE \"%1\" = 7").arg(nombre.toLower())),
            QString(";7"));
        QCOMPARE(lista("SELECT cpodoble FROM palabra"), QString(";14"));
        QCOMPARE(m_clinica->erroresMostrados(), QStringList());
    }
};

QTEST_MAIN(TstNombreHeredado)
#include "tst_nombreheredado.moc"
