/*
 * The floor of the long list: the least a client on libcurl does to fetch
 * the same pages as `vrn audit-log list`. One handle, so one connection and
 * one TLS handshake for all pages; the same Accept-Encoding as vrn (every
 * coding libcurl was built with); nothing decoded but the end cursor that
 * the next page continues from. Every answer is written to standard output
 * as it came, so that the floor writes its output too.
 *
 *   bench_list_floor URL CA_FILE TOKEN PAGES QUERY VARIABLES [ACCEPT_ENCODING [PAGES QUERY VARIABLES]...]
 *
 * QUERY is the document as a JSON string (quotes included), VARIABLES a JSON
 * object of every variable but "after", which the floor sets per page (null
 * first). A list ends after PAGES pages or at its last page. ACCEPT_ENCODING
 * defaults to "" (all codings); "identity" asks for uncompressed answers.
 * Further lists, each PAGES QUERY VARIABLES, are fetched after the first on
 * the same connection, one after another: the pages of a whole evidence
 * package. Exits 1 on any failure, with a message.
 */
#include <curl/curl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

struct buffer {
  char *data;
  size_t size;
  size_t capacity;
};

static void reserve(struct buffer *buffer, size_t size) {
  if (size <= buffer->capacity) return;
  size_t capacity = buffer->capacity ? buffer->capacity : 64 * 1024;
  while (capacity < size) capacity *= 2;
  buffer->data = realloc(buffer->data, capacity);
  if (buffer->data == NULL) {
    fputs("bench_list_floor: out of memory\n", stderr);
    exit(1);
  }
  buffer->capacity = capacity;
}

static size_t keep(char *data, size_t size, size_t count, void *user) {
  struct buffer *page = user;
  size_t length = size * count;
  reserve(page, page->size + length + 1);
  memcpy(page->data + page->size, data, length);
  page->size += length;
  page->data[page->size] = '\0';
  return length;
}

/* The end cursor of a page that has a next one, as a JSON string with its
 * quotes, into cursor; 0 when the list ends here. Cursors hold no escapes. */
static int next_cursor(const char *page, struct buffer *cursor) {
  static const char kKey[] = "\"endCursor\":\"";
  if (strstr(page, "\"hasNextPage\":true") == NULL) return 0;
  const char *start = strstr(page, kKey);
  if (start == NULL) return 0;
  start += sizeof kKey - 2; /* at the opening quote */
  const char *end = strchr(start + 1, '"');
  if (end == NULL) return 0;
  size_t length = (size_t)(end - start) + 1;
  reserve(cursor, length + 1);
  memcpy(cursor->data, start, length);
  cursor->data[length] = '\0';
  return 1;
}

static void fail(const char *what, const char *detail) {
  fprintf(stderr, "bench_list_floor: %s: %s\n", what, detail);
  exit(1);
}

/* One list: up to `pages` pages of `query` with `variables` (a JSON object of
 * every variable but "after"), each answer written to standard output. */
static void fetch_list(CURL *curl, const char *error, long pages, const char *query, const char *variables,
                       struct buffer *page, struct buffer *body, struct buffer *cursor) {
  if (variables[0] != '{') fail("VARIABLES must be a JSON object", variables);
  /* The members after "after", with their comma, or none. */
  const char *rest = variables + 1 + strspn(variables + 1, " \t\n");
  const char *comma = *rest == '}' ? "" : ",";
  reserve(cursor, 8);
  strcpy(cursor->data, "null");
  for (long i = 0; i < pages; i++) {
    size_t size = strlen(query) + strlen(variables) + strlen(cursor->data) + 64;
    reserve(body, size);
    body->size = (size_t)snprintf(body->data, size, "{\"query\":%s,\"variables\":{\"after\":%s%s%s}",
                                  query, cursor->data, comma, rest);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body->data);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, (curl_off_t)body->size);
    page->size = 0;
    CURLcode sent = curl_easy_perform(curl);
    if (sent != CURLE_OK) fail("request failed", error[0] ? error : curl_easy_strerror(sent));
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    if (status != 200 || page->size == 0) fail("unexpected answer", page->size ? page->data : "(empty)");
    fwrite(page->data, 1, page->size, stdout);
    fputc('\n', stdout);
    if (!next_cursor(page->data, cursor)) break;
  }
}

int main(int argc, char **argv) {
  if (argc < 7 || (argc > 8 && (argc - 8) % 3 != 0)) {
    fputs("usage: bench_list_floor URL CA_FILE TOKEN PAGES QUERY VARIABLES [ACCEPT_ENCODING [PAGES QUERY VARIABLES]...]\n",
          stderr);
    return 2;
  }
  const char *url = argv[1], *ca = argv[2], *token = argv[3];
  const char *encoding = argc >= 8 ? argv[7] : "";

  curl_global_init(CURL_GLOBAL_DEFAULT);
  CURL *curl = curl_easy_init();
  if (curl == NULL) fail("curl_easy_init", "failed");
  char authorization[4096];
  snprintf(authorization, sizeof authorization, "Authorization: Bearer %s", token);
  struct curl_slist *headers = NULL;
  headers = curl_slist_append(headers, "Content-Type: application/json");
  headers = curl_slist_append(headers, authorization);
  headers = curl_slist_append(headers, "Accept:");
  headers = curl_slist_append(headers, "Expect:");

  struct buffer page = {0}, body = {0}, cursor = {0};
  char error[CURL_ERROR_SIZE] = "";
  curl_easy_setopt(curl, CURLOPT_URL, url);
  curl_easy_setopt(curl, CURLOPT_CAINFO, ca);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, encoding);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, keep);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &page);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);

  fetch_list(curl, error, strtol(argv[4], NULL, 10), argv[5], argv[6], &page, &body, &cursor);
  for (int list = 8; list + 2 < argc; list += 3) {
    fetch_list(curl, error, strtol(argv[list], NULL, 10), argv[list + 1], argv[list + 2], &page, &body, &cursor);
  }

  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  curl_global_cleanup();
  free(page.data);
  free(body.data);
  free(cursor.data);
  return fflush(stdout) == 0 ? 0 : 1;
}
